/*
 * Turns the text of the animals' records into checked values, and gathers what is wrong with them.
 * ReadAnimal judges one record by itself, Resolve judges the animals together and sets their
 * parents, and both either return the first error or store problems by cell, depending on the
 * mode. TakeProblems then makes the result the register's own and builds the sorted list that
 * FindProblem searches. Resolve and Reread take the text and line numbers from m_records, so the
 * records must be in place and numbered before they are called.
 */
#include "register/register.h"

#include "register/pedigreecheck.h"
#include "report/messagetext.h"

#include <algorithm>
#include <tuple>

// The register's rules for the fields of one animal and for the pedigree, each problem either
// refusing the register or kept with its field.

std::optional<RegisterError> CRegister::ReadAnimal(const CsvRecord& record, Animal& animal,
                                                   FieldProblems mode) const {
    // The same animal may be read again after an edit; without this its old problems would pile up
    // beside the new.
    animal.problems.clear();
    FieldProblem why;
    // An id that fails refuses in both modes, as the animal could not be named without it.
    if (!CAnimalFields::CheckId(FieldText(record, ColumnId), why)) {
        return ErrorAt(record, m_columns[ColumnId], std::move(why));
    }
    // A problem refuses, or is kept with its field, which then reads as empty.
    std::optional<RegisterError> refused;
    // True means the problem is kept and reading goes on, false that refused is set and must be
    // returned. It moves why away, so the next check has to fill it anew.
    const auto problem = [&](Column kind) {
        RegisterError error = ErrorAt(record, m_columns[kind], std::move(why));
        if (mode == FieldProblems::Refuse) {
            refused = std::move(error);
            return false;
        }
        // The animal's number is not known here; 0 stands in until TakeProblems sets it.
        animal.problems.push_back({0, m_columns[kind], std::move(error)});
        return true;
    };
    if (!CAnimalFields::ReadSex(FieldText(record, ColumnSex), animal.sex, why) &&
        !problem(ColumnSex)) {
        return refused;
    }
    if (!CAnimalFields::ReadStatus(FieldText(record, ColumnStatus), animal.status, why) &&
        !problem(ColumnStatus)) {
        return refused;
    }
    PedigreeAnimal& pedigree = animal.pedigree;
    if (!m_fields.ReadColour(FieldText(record, ColumnColour), pedigree.colour, why)) {
        // Also makes the check of colour against genotype below pass over this animal, so one bad
        // colour does not bring a second problem.
        pedigree.colour = -1;
        if (!problem(ColumnColour)) {
            return refused;
        }
    }
    if (!m_fields.ReadGenotype(FieldText(record, ColumnGenotype), pedigree.genotype, why) &&
        !problem(ColumnGenotype)) {
        return refused;
    }
    // Both must have been read and be present to be compared. A conflict is put down to the
    // genotype, which is dropped, while the colour stays.
    if (pedigree.colour >= 0 && pedigree.genotype &&
        !m_fields.Fits(pedigree.colour, *pedigree.genotype)) {
        why = {RegisterProblem::ColourGenotype,
               {CMessageText::Excerpt(CAnimalFields::Trim(FieldText(record, ColumnColour))),
                CMessageText::Excerpt(CAnimalFields::Trim(FieldText(record, ColumnGenotype)))}};
        pedigree.genotype.reset();
        if (!problem(ColumnGenotype)) {
            return refused;
        }
    }
    return std::nullopt;
}

std::optional<RegisterError> CRegister::Resolve(std::vector<Animal>& animals, FieldProblems mode,
                                                std::vector<CellProblem>& pedigree) const {
    std::vector<PedigreeEntry> entries;
    entries.reserve(animals.size());
    // One entry per animal in the same order, so that the numbers in parents and in the problems
    // index animals directly.
    for (const Animal& animal : animals) {
        const CsvRecord& record = m_records[animal.record];
        entries.push_back({CAnimalFields::Trim(FieldText(record, ColumnId)),
                           animal.sex,
                           record.line,
                           {CAnimalFields::Trim(FieldText(record, ColumnSire)),
                            CAnimalFields::Trim(FieldText(record, ColumnDam))}});
    }
    std::vector<std::array<int, 2>> parents;
    std::vector<PedigreeProblem> problems;
    bool resolved = true;
    if (mode == FieldProblems::Refuse) {
        // This adds an empty problem for the check to fill, and it stays in the list when all is
        // well; hence the list is read below only with Keep.
        resolved = CPedigreeCheck::Resolve(entries, parents, problems.emplace_back());
    } else {
        resolved = CPedigreeCheck::ResolveAll(entries, parents, problems);
    }
    // Indexed by the problem's field: 0 the id, 1 the sire, 2 the dam.
    constexpr std::array<Column, 3> kFields = {ColumnId, ColumnSire, ColumnDam};
    const auto error = [&](PedigreeProblem& problem) {
        return ErrorAt(m_records[animals[Index(problem.animal)].record],
                       m_columns[kFields[problem.field]], std::move(problem.why));
    };
    // With Keep this is still reached for what cannot be kept, such as an id that is not unique.
    if (!resolved) {
        return error(problems.front());
    }
    pedigree.clear();
    if (mode == FieldProblems::Keep) {
        for (PedigreeProblem& problem : problems) {
            const int column = m_columns[kFields[problem.field]];
            pedigree.push_back({problem.animal, column, error(problem)});
        }
    }
    // Parents are set only once nothing refuses, so after an error the animals hold those they
    // came with.
    for (std::size_t i = 0; i < animals.size(); ++i) {
        animals[i].pedigree.sire = parents[i][CPedigreeCheck::kSire];
        animals[i].pedigree.dam = parents[i][CPedigreeCheck::kDam];
    }
    return std::nullopt;
}

// A register that holds problems could not pass a reading that refuses, so even an edit asked to
// refuse is read with Keep and judged afterwards by Left.
FieldProblems CRegister::EditMode(FieldProblems asked) const {
    return HasProblems() ? FieldProblems::Keep : asked;
}

// The edited animal comes first so that the error returned is about the edit where it can be, and
// not about an older problem elsewhere. Nothing is returned when no problem is left.
std::optional<RegisterError> CRegister::Left(const std::vector<Animal>& animals, int edited,
                                             const std::vector<CellProblem>& pedigree) {
    if (const std::vector<CellProblem>& own = animals[Index(edited)].problems; !own.empty()) {
        return own.front().error;
    }
    if (!pedigree.empty()) {
        return pedigree.front().error;
    }
    for (const Animal& animal : animals) {
        if (!animal.problems.empty()) {
            return animal.problems.front().error;
        }
    }
    return std::nullopt;
}

void CRegister::Reread(std::vector<Animal>& animals) const {
    for (Animal& animal : animals) {
        // Its id was read before: nothing refuses it now.
        ReadAnimal(m_records[animal.record], animal, FieldProblems::Keep);
    }
}

void CRegister::TakeProblems(std::vector<Animal> animals, std::vector<CellProblem> pedigree) {
    m_animals = std::move(animals);
    m_pedigreeProblems = std::move(pedigree);
    m_problems = m_pedigreeProblems;
    // The animals keep their own problems with the number 0, and the copies get the real one; a
    // removal can thus renumber animals without touching what they hold.
    for (std::size_t animal = 0; animal < m_animals.size(); ++animal) {
        for (const CellProblem& own : m_animals[animal].problems) {
            m_problems.push_back(own);
            m_problems.back().animal = static_cast<int>(animal);
        }
    }
    // FindProblem's binary search relies on this order. Being stable, the sort leaves several
    // problems of one cell in the order they were found.
    std::stable_sort(m_problems.begin(), m_problems.end(),
                     [](const CellProblem& a, const CellProblem& b) {
                         return std::tie(a.animal, a.column) < std::tie(b.animal, b.column);
                     });
}

// The search gives the first problem at or after the cell, so the cell is compared again: with
// problems at (2, 1) and (2, 4), asking for (2, 3) lands on (2, 4) and returns null. The pointer
// goes into m_problems and is good until TakeProblems next runs.
const CellProblem* CRegister::FindProblem(int animal, int column) const {
    const auto found = std::lower_bound(
        m_problems.begin(), m_problems.end(), std::make_pair(animal, column),
        [](const CellProblem& p, const std::pair<int, int>& cell) {
            return std::tie(p.animal, p.column) < std::tie(cell.first, cell.second);
        });
    return found != m_problems.end() && found->animal == animal && found->column == column
               ? &*found
               : nullptr;
}
