/*
 * Changes a field, adds a text column, and adds or removes an animal in a register already read.
 * SetField and AddAnimal take the same path: ReadAnimal checks the animal's own fields in a copy,
 * the record goes into m_records, Resolve checks the animals together from there, and TakeProblems
 * commits the result; when a check fails after that, the records are put back. RemoveAnimal
 * refuses before it touches anything. m_size is a running count of the bytes written, so a change
 * to a record, a line end or the header has to be added to it.
 */
#include "register/register.h"

#include "register/csvreader.h"
#include "report/messagetext.h"
#include "report/utf8.h"

#include <algorithm>

// The edits of a register as read: each keeps the register's rules and the file's bytes
// outside the fields it changes.

void CRegister::SetText(CsvField& field, std::string_view text) {
    // The text as the file had it is saved at the first edit and not again, so after several edits
    // read still holds the file's own text and not an earlier edit.
    if (!field.edited) {
        field.read = std::move(field.text);
        field.edited = true;
    }
    field.text = text;
}

std::optional<RegisterError> CRegister::SetField(int animal, int column, std::string_view text,
                                                 FieldProblems problems) {
    // Two modes are at work from here: mode says how the fields are read, problems what the caller
    // accepts at the end.
    const FieldProblems mode = EditMode(problems);
    const std::size_t index = RecordOf(animal);
    CsvRecord edited = m_records[index];
    if (CUtf8::FirstInvalid(text) != std::string_view::npos) {
        return ErrorAt(edited, column, {RegisterProblem::NotUtf8, {}});
    }
    // A record may stop short of the header's columns; it is widened with empty fields as far as
    // the edited one.
    if (edited.fields.size() <= Index(column)) {
        edited.fields.resize(Index(column) + 1);
    }
    SetText(edited.fields[Index(column)], text);
    // ReadAnimal writes into this copy and the record is still a local one, so a refusal here has
    // nothing to undo.
    std::vector<Animal> animals = m_animals;
    if (std::optional<RegisterError> invalid = ReadAnimal(edited, animals[Index(animal)], mode)) {
        return invalid;
    }
    // The records changed, with what they held, to be put back when a rule is broken.
    std::vector<std::pair<std::size_t, CsvRecord>> changed;
    // Resolve takes ids and parents from m_records, so the edited record must be in place before
    // the check; the old one is kept in changed.
    changed.emplace_back(index, std::exchange(m_records[index], std::move(edited)));
    // A copy and not a view, as the text belongs to a record inside changed, which may grow below.
    const std::string oldId(CAnimalFields::Trim(FieldText(changed.front().second, ColumnId)));
    const std::string_view newId = CAnimalFields::Trim(text);
    // Ids are compared trimmed: changing "A7" to " A7" is no renaming and leaves the parents'
    // fields alone.
    if (m_kinds[Index(column)] == ColumnId && oldId != newId) {
        for (const Animal& young : m_animals) {
            for (const Column role : {ColumnSire, ColumnDam}) {
                const int parentColumn = m_columns[role];
                CsvRecord& record = m_records[young.record];
                if (parentColumn < 0 || CAnimalFields::Trim(FieldText(record, role)) != oldId) {
                    continue;
                }
                if (changed.back().first != young.record) {
                    changed.emplace_back(young.record, record);
                }
                // The parent's field keeps its own blanks around the id.
                CsvField& parent = record.fields[Index(parentColumn)];
                // The trimmed field equals oldId, so the first match is the id itself: " A7 "
                // renamed to B12 becomes " B12 ".
                const std::size_t start = parent.text.find(oldId);
                std::string renamed = parent.text;
                renamed.replace(start, oldId.size(), newId);
                SetText(parent, renamed);
            }
        }
    }
    std::size_t size = m_size;
    bool lineFeeds = false;
    for (const auto& [place, before] : changed) {
        // The difference is unsigned and wraps when a record shrinks, but the sum wraps back: 100
        // bytes with a record going from 25 to 20 gives 95.
        size += WrittenSize(m_records[place]) - WrittenSize(before);
        // A line break inside a field makes its record span several physical lines. The old record
        // counts as well as the new, since taking a break out moves the later records just as
        // putting one in does.
        for (const CsvRecord* record :
             {static_cast<const CsvRecord*>(&m_records[place]), &before}) {
            for (const CsvField& field : record->fields) {
                lineFeeds = lineFeeds || field.text.find_first_of("\r\n") != std::string::npos;
            }
        }
    }
    std::optional<RegisterError> invalid;
    if (size > kMaxFileSize) {
        invalid = ErrorAt(m_records[index], column, {RegisterProblem::TooLarge, {}});
    } else if (lineFeeds) {
        // The lines must be right before Resolve, which puts them into its entries and errors.
        // Kept problems carry line numbers too, so they are read again.
        NumberLines();
        if (mode == FieldProblems::Keep) {
            Reread(animals);
        }
    }
    std::vector<CellProblem> pedigree;
    if (!invalid) {
        invalid = Resolve(animals, mode, pedigree);
    }
    // The caller's wish decides here, not mode: of two kept problems, an edit that mends one is
    // still refused under Refuse, and one that mends the last is taken.
    if (!invalid && problems == FieldProblems::Refuse) {
        invalid = Left(animals, animal, pedigree);
    }
    if (invalid) {
        for (auto& [place, before] : changed) {
            m_records[place] = std::move(before);
        }
        // The records that were not edited had their lines moved as well, so putting back the
        // changed ones is not enough.
        if (lineFeeds) {
            NumberLines();
        }
        return invalid;
    }
    TakeProblems(std::move(animals), std::move(pedigree));
    m_size = size;
    return std::nullopt;
}

// Only the header grows; the animals' records stay as they are and stop short of the new column.
// m_kinds must gain its entry together with the header, as both are indexed by column.
int CRegister::AddTextColumn(std::string_view name) {
    const std::size_t before = WrittenSize(m_header);
    m_header.fields.push_back({});
    SetText(m_header.fields.back(), name);
    m_kinds.push_back(kOtherColumn);
    m_size += WrittenSize(m_header) - before;
    return GetColumnCount() - 1;
}

std::optional<RegisterError> CRegister::AddAnimal(const std::vector<std::string>& fields,
                                                  FieldProblems problems) {
    const FieldProblems mode = EditMode(problems);
    CsvRecord record;
    // This refers into m_records and is valid until push_back below, which may move the records;
    // the undo at the end therefore looks the last one up again.
    CsvRecord& last = m_records.empty() ? m_header : m_records.back();
    record.line = last.line + 1;
    for (const CsvField& field : last.fields) {
        record.line += CCsvReader::CountLineEnds(field.text);
    }
    if (GetAnimalCount() == kMaxAnimals) {
        return MakeError(record.line, "",
                         {RegisterProblem::RegisterFull, {std::to_string(kMaxAnimals)}});
    }
    if (fields.size() > m_header.fields.size()) {
        return MakeError(record.line, "",
                         {RegisterProblem::TooManyFields,
                          {std::to_string(fields.size()), std::to_string(m_header.fields.size()),
                           CMessageText::Excerpt(fields[m_header.fields.size()])}});
    }
    record.fields.resize(m_header.fields.size());
    record.given = record.fields.size();
    for (std::size_t column = 0; column < fields.size(); ++column) {
        if (CUtf8::FirstInvalid(fields[column]) != std::string_view::npos) {
            return ErrorAt(record, static_cast<int>(column), {RegisterProblem::NotUtf8, {}});
        }
        SetText(record.fields[column], fields[column]);
    }
    Animal animal;
    // The place the record will have once it is pushed; nothing may be inserted into m_records in
    // between.
    animal.record = m_records.size();
    if (std::optional<RegisterError> invalid = ReadAnimal(record, animal, mode)) {
        return invalid;
    }
    // A last line without a line end gets one; the new line then goes without, as it did.
    const bool endless = last.end.empty();
    record.end = endless ? "" : m_lineEnd;
    // With a line end of CR LF and a file that ends without one, the two bytes given to the line
    // before count as well.
    const std::size_t size = m_size + WrittenSize(record) + (endless ? m_lineEnd.size() : 0);
    if (size > kMaxFileSize) {
        return ErrorAt(record, -1, {RegisterProblem::TooLarge, {}});
    }
    std::vector<Animal> animals = m_animals;
    animals.push_back(animal);
    if (endless) {
        last.end = m_lineEnd;
    }
    // Resolve finds the new record through its place in m_records, so it is pushed before the
    // check and popped if refused. No other line moves, so nothing needs renumbering.
    m_records.push_back(std::move(record));
    std::vector<CellProblem> pedigree;
    std::optional<RegisterError> invalid = Resolve(animals, mode, pedigree);
    if (!invalid && problems == FieldProblems::Refuse) {
        invalid = Left(animals, static_cast<int>(animals.size()) - 1, pedigree);
    }
    if (invalid) {
        m_records.pop_back();
        if (endless) {
            (m_records.empty() ? m_header : m_records.back()).end.clear();
        }
        return invalid;
    }
    TakeProblems(std::move(animals), std::move(pedigree));
    m_size = size;
    return std::nullopt;
}

// The resolved parent numbers are searched, not the text of the fields. The error stands at the
// parent's own id and names the young and its line, so the user can find what still refers to it.
std::optional<RegisterError> CRegister::RemoveAnimal(int animal) {
    for (const Animal& young : m_animals) {
        for (const Column role : {ColumnSire, ColumnDam}) {
            const int parent = role == ColumnSire ? young.pedigree.sire : young.pedigree.dam;
            if (parent == animal) {
                const CsvRecord& record = m_records[young.record];
                return ErrorAt(
                    m_records[RecordOf(animal)], m_columns[ColumnId],
                    {role == ColumnSire ? RegisterProblem::IsSireOf : RegisterProblem::IsDamOf,
                     {CMessageText::Excerpt(GetId(animal)),
                      CMessageText::Excerpt(FieldText(record, ColumnId)),
                      std::to_string(record.line)}});
            }
        }
    }
    const std::size_t index = RecordOf(animal);
    m_size -= WrittenSize(m_records[index]);
    const bool endless = m_records[index].end.empty();
    m_records.erase(m_records.begin() + static_cast<std::ptrdiff_t>(index));
    // The line before takes over the end of the file, unless it is an empty line: without its
    // end it would be no line at all.
    if (CsvRecord& last = m_records.empty() ? m_header : m_records.back();
        endless && WrittenSize(last) > last.end.size()) {
        m_size -= last.end.size();
        last.end.clear();
    }
    // A line ended by CR alone now before an empty line ended by LF would read back as one
    // line ended by CR LF, the empty line lost: the CR takes its LF, and the lines stay.
    CsvRecord& before = index == 0 ? m_header : m_records[index - 1];
    if (before.end == "\r" && index < m_records.size() && m_records[index].end.starts_with('\n') &&
        WrittenSize(m_records[index]) == m_records[index].end.size()) {
        before.end = "\r\n";
        ++m_size;
    }
    m_animals.erase(m_animals.begin() + animal);
    // Records and animals are numbered apart, as empty lines are records too. Removing animal 2 at
    // record 3 turns record 5 into 4 and parent 4 into 3; lower numbers stay. No parent equals the
    // removed animal, as the loop above refused that.
    for (Animal& other : m_animals) {
        other.record -= other.record > index ? 1 : 0;
        for (int* parent : {&other.pedigree.sire, &other.pedigree.dam}) {
            *parent -= *parent > animal ? 1 : 0;
        }
    }
    NumberLines();
    // Without kept problems the shifted numbers are all that is needed, since taking an animal
    // that is no parent out of a sound pedigree breaks no rule.
    if (HasProblems()) {
        // The lines moved, and the animal may have been what a problem was about.
        std::vector<Animal> animals = m_animals;
        Reread(animals);
        std::vector<CellProblem> pedigree;
        Resolve(animals, FieldProblems::Keep, pedigree);
        TakeProblems(std::move(animals), std::move(pedigree));
    }
    return std::nullopt;
}
