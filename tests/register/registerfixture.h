/*
 * Gives register tests freshly built lookup tables and two ways to parse text against them: one
 * expects success and returns the register, the other expects refusal and returns the error.
 */
#pragma once

#include "genetics/colourtable.h"
#include "inference/genotypespace.h"
#include "register/register.h"
#include "settings/settings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

// The tables a register reads against, and reading one from text.
struct RegisterFixture : ::testing::Test {
    // Members are constructed in this order, so settings and loci must stay above the tables built
    // from them.
    CSettings settings{800, 600};
    CLocusTable loci;
    CColourTable colours{loci, settings};
    CGenotypeSpace space{loci};

    std::optional<CRegister> Read(std::string_view text) {
        RegisterError error;
        std::optional<CRegister> read = CRegister::Read(text, colours, space, error);
        // A failed read does not stop the test, so callers assert the optional before using it.
        EXPECT_TRUE(read.has_value()) << text << "\n"
                                      << error.line << " " << error.field << ": " << error.reason;
        return read;
    }
    RegisterError ErrorOf(std::string_view text) {
        RegisterError error;
        EXPECT_FALSE(CRegister::Read(text, colours, space, error).has_value()) << text;
        return error;
    }
};
