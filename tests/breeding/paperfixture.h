#pragma once

#include "../register/registerfixture.h"
#include "breeding/pedigreepaper.h"

#include <memory>
#include <string_view>

// Four generations of ancestors, each animal named after its place: "s" a sire, "d" a dam,
// read from the animal outwards ("sd" the dam of the sire). The dam's dam's line stops short.
inline constexpr std::string_view kFourGenerations =
    "id,sex,colour,sire,dam,genotype,name,born,notes\n"
    "sss,m,Black,,,,,,\n"
    "ssd,f,Black,,,,,,\n"
    "sds,m,Golden Agouti,,,,,,\n"
    "sdd,f,Argente Golden,,,Aa CC EE GG pp,,,\n"
    "dss,m,Black,,,,,,\n"
    "dsd,f,Golden Agouti,,,,,,\n"
    "ss,m,Black,sss,ssd,,,,\n"
    "sd,f,Golden Agouti,sds,sdd,,,,\n"
    "ds,m,Black,dss,dsd,,,,\n"
    "dd,f,,,,,,,\n"
    "s,m,Black,ss,sd,,,,\n"
    "d,f,Golden Agouti,ds,dd,,,,\n"
    "x,m,Black,s,d,,Blacky,2026-03-01,sold\n";

// The register above, answered, and the paper of one of its animals.
class PaperFixture : public RegisterFixture {
protected:
    void SetUp() override {
        colony = Read(kFourGenerations);
        ASSERT_TRUE(colony);
        inference = std::make_unique<CColonyInference>(space, colours, colony->GetPedigree());
        ASSERT_EQ(inference->GetOutcome(), CColonyInference::Outcome::Answered);
    }
    CPedigreePaper Paper(const std::string& id, int generations = 4,
                         Language language = LanguageEnglish) const {
        return CPedigreePaper(*colony, *inference, colours, language, colony->FindAnimal(id),
                              generations, CPedigreePaper::DefaultColumns(*colony));
    }

    std::optional<CRegister> colony;
    std::unique_ptr<CColonyInference> inference;
};
