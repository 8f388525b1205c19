#pragma once

#include "colonyview/colonycontext.h"
#include "colonyview/colonymodel.h"
#include "genetics/colourtable.h"
#include "inference/genotypespace.h"
#include "register/register.h"
#include "resources/resourceset.h"
#include "settings/settings.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

// The tables a register reads against, the German resource set, and a model of a register
// read from text. Output in English, as the registers are written.
struct ColonyViewFixture : ::testing::Test {
    CSettings settings{800, 600};
    CLocusTable loci;
    CColourTable colours{loci, settings};
    CGenotypeSpace space{loci};
    CResourceSet resources = CResourceSet::BuiltIn();
    ColonyContext context{resources, colours, space, settings};

    ColonyViewFixture() { settings.SelectOutputLanguage(LanguageEnglish); }

    CRegister Read(std::string_view text) {
        RegisterError error;
        std::optional<CRegister> read = CRegister::Read(text, colours, space, error);
        EXPECT_TRUE(read.has_value()) << text << "\n" << error.line << ": " << error.reason;
        return read ? std::move(*read) : CRegister(colours, space);
    }
    std::unique_ptr<CColonyModel> Model(std::string_view text) {
        return std::make_unique<CColonyModel>(
            Read(text), colours, QStringList{"id", "sex", "colour", "sire", "dam", "genotype"},
            CRegisterMessages(resources));
    }
    static QModelIndex Cell(const CColonyModel& model, int animal, CRegister::Column kind) {
        return model.index(animal, CColonyModel::KindColumn(kind));
    }
};

// Two founders and their litter of three, the sire wild-coloured, a young black.
inline constexpr std::string_view kFamily = "id,sex,colour,sire,dam,name\r\n"
                                            "Sire,m,Golden Agouti,,,Max\r\n"
                                            "Dam,f,Golden Agouti,,,\"Moni, die Zweite\"\r\n"
                                            "Y1,f,Black,Sire,Dam,\r\n"
                                            "Y2,m,Golden Agouti,Sire,Dam,\r\n"
                                            "Y3,,,Sire,Dam,\r\n";
