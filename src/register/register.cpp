/*
 * Keeps a register of animals as the CSV records it was read from, so that Write can give back its
 * fields, line ends and byte-order mark. ReadFile loads the bytes and hands them to Read, which
 * checks the encoding, picks the separator, has ReadHeader match columns to kinds, makes an animal
 * of each record that is not empty and resolves the parents last. A failed read returns nothing
 * and fills the error. m_columns (kind to column, -1 for none) and m_kinds (column to kind) must
 * agree, and field lookups by kind go through the first.
 */
#include "register/register.h"

#include "register/columnnames.h"
#include "register/csvreader.h"
#include "register/csvwriter.h"
#include "register/pedigreecheck.h"
#include "register/registertext.h"
#include "report/atomicfile.h"
#include "report/messagetext.h"
#include "report/utf8.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <system_error>

namespace {
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

int KindOfName(std::string_view name) {
    const int kind = CColumnNames::Find(name).kind;
    return kind == CColumnNames::kNoKind ? CRegister::kOtherColumn : kind;
}

// Field and GetField return references, so an absent field needs a string that outlives the call.
const std::string kNoText;
constexpr std::size_t kReadChunk = 64 * 1024;
} // namespace

// The reason is worded first, because the arguments are moved into the error afterwards.
RegisterError CRegister::MakeError(int line, std::string field, FieldProblem why) {
    std::string reason = CRegisterText::English(why.problem, why.args);
    return {line, std::move(field), std::move(reason), why.problem, std::move(why.args)};
}

CRegister::CRegister(const CColourTable& colours, const CGenotypeSpace& space)
    : m_fields(colours, space) {
    m_header.line = 1;
    m_header.end = m_lineEnd;
    m_columns.fill(-1);
    for (int kind = 0; kind < kFirstColumns; ++kind) {
        AddColumn(static_cast<Column>(kind));
    }
    // AddColumn counts names and separators, not the line end, so the size is taken from the
    // written bytes.
    m_size = Write().size();
}

std::optional<CRegister> CRegister::Read(std::string_view bytes, const CColourTable& colours,
                                         const CGenotypeSpace& space, RegisterError& error,
                                         FieldProblems problems) {
    if (bytes.size() > kMaxFileSize) {
        error = MakeError(0, "", {RegisterProblem::TooLarge, {}});
        return std::nullopt;
    }
    CRegister read(colours, space);
    read.m_size = bytes.size();
    read.m_byteOrderMark = bytes.starts_with(kByteOrderMark);
    // Left in place, the mark would become part of the first column's name.
    const std::string_view text = bytes.substr(read.m_byteOrderMark ? kByteOrderMark.size() : 0);
    if (IsUtf16(bytes)) {
        error = MakeError(0, "", {RegisterProblem::Utf16, {}});
        return std::nullopt;
    }
    if (text.starts_with(kByteOrderMark)) {
        error = MakeError(1, "", {RegisterProblem::SecondByteOrderMark, {}});
        return std::nullopt;
    }
    read.m_separator = CCsvReader::SeparatorOf(text);
    CCsvReader reader(text, read.m_separator);
    // Names the column of a reader's error, so it is of use once ReadHeader has accepted the
    // header; a field past the last heading gets no name.
    const auto csvError = [&read](const CsvError& problem) {
        const int column = read.NamedColumn(static_cast<std::size_t>(problem.field));
        return MakeError(problem.line,
                         column >= 0 ? std::string(CAnimalFields::Trim(read.GetColumnName(column)))
                                     : std::string(),
                         {problem.problem, {}});
    };
    read.m_header = {};
    read.m_header.line = 1;
    CsvError problem;
    if (reader.AtEnd()) {
        error = MakeError(1, "id", {RegisterProblem::NoHeader, {}});
        return std::nullopt;
    }
    if (!reader.ReadRecord(read.m_header, problem)) {
        error = MakeError(problem.line, "", {problem.problem, {}});
        return std::nullopt;
    }
    // The header's names are its own fields.
    if (const std::optional<std::size_t> bad = FirstNotUtf8(read.m_header)) {
        error = MakeError(1, std::string(CAnimalFields::Trim(read.m_header.fields[*bad].text)),
                          {RegisterProblem::NotUtf8File, {}});
        return std::nullopt;
    }
    if (!read.ReadHeader(error)) {
        return std::nullopt;
    }
    while (!reader.AtEnd()) {
        CsvRecord& record = read.m_records.emplace_back();
        if (!reader.ReadRecord(record, problem)) {
            error = csvError(problem);
            return std::nullopt;
        }
        if (const std::optional<std::size_t> bad = FirstNotUtf8(record)) {
            error =
                read.ErrorAt(record, read.NamedColumn(*bad), {RegisterProblem::NotUtf8File, {}});
            return std::nullopt;
        }
        // The record stays, so that Write keeps the blank line, but no animal is made. Animals and
        // records thus count apart: after a record, a blank line and a record, animal 1 has record
        // 2.
        if (IsEmpty(record)) {
            continue;
        }
        const std::size_t columns = read.m_header.fields.size();
        // A shorter record is accepted and its absent fields read as empty; a longer one has text
        // under no heading, and its first surplus field is quoted in the error.
        if (record.fields.size() > columns) {
            error = MakeError(record.line, "",
                              {RegisterProblem::TooManyFields,
                               {std::to_string(record.fields.size()), std::to_string(columns),
                                CMessageText::Excerpt(record.fields[columns].text)}});
            return std::nullopt;
        }
        // Tested before the animal is added, so kMaxAnimals animals pass and the next one fails.
        if (read.GetAnimalCount() == kMaxAnimals) {
            error = read.ErrorAt(record, read.m_columns[ColumnId],
                                 {RegisterProblem::TooManyAnimals, {std::to_string(kMaxAnimals)}});
            return std::nullopt;
        }
        Animal& animal = read.m_animals.emplace_back();
        animal.record = read.m_records.size() - 1;
        if (std::optional<RegisterError> invalid = read.ReadAnimal(record, animal, problems)) {
            error = std::move(*invalid);
            return std::nullopt;
        }
    }
    std::vector<CellProblem> pedigree;
    if (std::optional<RegisterError> invalid = read.Resolve(read.m_animals, problems, pedigree)) {
        error = std::move(*invalid);
        return std::nullopt;
    }
    read.TakeProblems(std::move(read.m_animals), std::move(pedigree));
    if (!read.m_header.end.empty()) {
        read.m_lineEnd = read.m_header.end;
    }
    return read;
}

std::optional<CRegister> CRegister::ReadFile(const std::filesystem::path& path,
                                             const CColourTable& colours,
                                             const CGenotypeSpace& space, RegisterError& error,
                                             FieldProblems problems) {
    const auto fail = [&error](FieldProblem why) {
        error = MakeError(0, "", std::move(why));
        return std::nullopt;
    };
    const auto failWith = [&fail](int code) {
        return fail({RegisterProblem::CannotRead, {std::generic_category().message(code)}});
    };
    // If status fails, the type and size tests below are passed over and the attempt to open the
    // file supplies the reason.
    std::error_code code;
    const std::filesystem::file_type type = std::filesystem::status(path, code).type();
    // On POSIX systems a directory can be opened for reading and fails later, when it is read.
    if (type == std::filesystem::file_type::directory) {
        return failWith(EISDIR);
    }
    // Opening a FIFO waits for a writer, and a device need never end: neither is opened.
    if (!code && type != std::filesystem::file_type::regular) {
        return fail({RegisterProblem::NotRegularFile, {}});
    }
    // Known from its size before a byte is read.
    if (!code && std::filesystem::file_size(path, code) > kMaxFileSize && !code) {
        // A failing file_size returns the largest value and sets code; the second test of code
        // keeps that from passing for a large file.
        return fail({RegisterProblem::TooLarge, {}});
    }
    // Cleared so that an older error is not reported for this open; EIO serves when the stream
    // leaves errno at 0.
    errno = 0;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return failWith(errno != 0 ? errno : EIO);
    }
    std::string bytes;
    std::array<char, kReadChunk> chunk{};
    // The file may have grown since its size was taken, so the loop stops at most one chunk past
    // the limit, and Read refuses the bytes. A short last chunk fails the stream but is still
    // counted by gcount and appended.
    while (bytes.size() <= kMaxFileSize &&
           file.read(chunk.data(), static_cast<std::streamsize>(chunk.size())).gcount() > 0) {
        bytes.append(chunk.data(), static_cast<std::size_t>(file.gcount()));
    }
    // The end of the file sets other flags; bad means the reading itself failed.
    if (file.bad()) {
        return failWith(EIO);
    }
    return Read(bytes, colours, space, error, problems);
}

bool CRegister::IsUtf16(std::string_view bytes) {
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
        return true;
    }
    // Without its byte-order mark: a header's ASCII letters have a zero byte before or after
    // each of them.
    const std::size_t looked = std::min<std::size_t>(bytes.size(), 64) & ~std::size_t{1};
    std::array<std::size_t, 2> zeros{};
    for (std::size_t at = 0; at < looked; ++at) {
        zeros[at % 2] += bytes[at] == '\0' ? 1 : 0;
    }
    // "id," in little-endian order is 69 00 64 00 2C 00: 6 bytes looked at, 3 zeros at odd places,
    // so zeros[1] == 6 / 2. Without the test for 0, an empty text would match as well.
    return looked > 0 && (zeros[0] == looked / 2 || zeros[1] == looked / 2);
}

std::optional<std::size_t> CRegister::FirstNotUtf8(const CsvRecord& record) {
    for (std::size_t field = 0; field < record.fields.size(); ++field) {
        if (CUtf8::FirstInvalid(record.fields[field].text) != std::string_view::npos) {
            return field;
        }
    }
    return std::nullopt;
}

int CRegister::NamedColumn(std::size_t field) const {
    return field < m_header.fields.size() ? static_cast<int>(field) : -1;
}

bool CRegister::HasRegisterHeader(std::string_view bytes) {
    // Text of 16-bit characters is no listing either: the reader names its encoding.
    if (IsUtf16(bytes)) {
        return true;
    }
    std::string_view text = bytes;
    // Two marks are skipped although Read refuses the second, so that such a file still counts as
    // a register here.
    for (int mark = 0; mark < 2 && text.starts_with(kByteOrderMark); ++mark) {
        text.remove_prefix(kByteOrderMark.size());
    }
    CCsvReader reader(text, CCsvReader::SeparatorOf(text));
    CsvRecord header;
    CsvError error;
    return !reader.AtEnd() && reader.ReadRecord(header, error) &&
           std::any_of(header.fields.begin(), header.fields.end(),
                       [](const CsvField& field) { return KindOfName(field.text) == ColumnId; });
}

std::string CRegister::FormatError(std::string_view file, const RegisterError& error) {
    std::string message = "\"" + CMessageText::OneLine(file) + "\"";
    if (error.line > 0) {
        message += ", line " + std::to_string(error.line);
    }
    if (!error.field.empty()) {
        message += ", field " + CMessageText::Quote(error.field);
    }
    return message + ": " + error.reason;
}

// Gives each kind one column, the name with the lowest rank winning: ranks 1 and then 0 move the
// kind to the later column, 0 and then 1 leave it. A name that ties with the chosen one is an
// error, since nothing decides between them. ranks[kind] has a meaning once m_columns[kind] is
// set, hence the test of chosen first.
bool CRegister::ReadHeader(RegisterError& error) {
    m_columns.fill(-1);
    m_kinds.assign(m_header.fields.size(), kOtherColumn);
    std::array<int, kColumnKinds> ranks{};
    for (std::size_t column = 0; column < m_header.fields.size(); ++column) {
        const std::string& name = m_header.fields[column].text;
        const CColumnNames::Match match = CColumnNames::Find(name);
        if (match.kind == CColumnNames::kNoKind) {
            continue;
        }
        const auto kind = Index(match.kind);
        const int chosen = m_columns[kind];
        if (chosen >= 0 && ranks[kind] == match.rank) {
            error = MakeError(1, std::string(CAnimalFields::Trim(name)),
                              {RegisterProblem::SecondColumn,
                               {std::string(CColumnNames::NameOf(match.kind, LanguageEnglish))}});
            return false;
        }
        if (chosen < 0 || match.rank < ranks[kind]) {
            if (chosen >= 0) {
                m_kinds[Index(chosen)] = kOtherColumn;
            }
            m_columns[kind] = static_cast<int>(column);
            m_kinds[column] = match.kind;
            ranks[kind] = match.rank;
        }
    }
    if (m_columns[ColumnId] < 0) {
        error = MakeError(1, "id", {RegisterProblem::NoIdColumn, {}});
        return false;
    }
    return true;
}

std::vector<RegisterError> CRegister::GetColumnWarnings() const {
    std::vector<RegisterError> warnings;
    for (int column = 0; column < GetColumnCount(); ++column) {
        if (m_kinds[Index(column)] != kOtherColumn) {
            continue;
        }
        // A kind that already has its column is not suggested, and the first likeness ends the
        // search, so a column gets one warning at most.
        for (const Column kind : {ColumnSex, ColumnColour, ColumnSire, ColumnDam}) {
            const std::string& name = GetColumnName(column);
            if (m_columns[kind] < 0 && CColumnNames::LooksLike(name, kind)) {
                warnings.push_back(
                    MakeError(1, std::string(CAnimalFields::Trim(name)),
                              {RegisterProblem::UnreadColumn,
                               {CMessageText::Excerpt(CAnimalFields::Trim(name)),
                                std::string(CColumnNames::NameOf(kind, LanguageEnglish)),
                                std::string(CColumnNames::NameOf(kind, LanguageGerman))}}));
                break;
            }
        }
    }
    return warnings;
}

// Holds for a line of separators alone too, such as ",,"; a line of "" is quoted and counts as a
// record.
bool CRegister::IsEmpty(const CsvRecord& record) {
    return std::all_of(record.fields.begin(), record.fields.end(),
                       [](const CsvField& field) { return !field.quoted && field.text.empty(); });
}

std::string_view CRegister::FieldText(const CsvRecord& record, Column kind) const {
    const int column = m_columns[kind];
    return column >= 0 && Index(column) < record.fields.size() ? record.fields[Index(column)].text
                                                               : std::string_view();
}

const std::string& CRegister::Field(int animal, Column kind) const {
    const int column = m_columns[kind];
    return column >= 0 ? GetField(animal, column) : kNoText;
}

const std::string& CRegister::GetField(int animal, int column) const {
    const CsvRecord& record = m_records[RecordOf(animal)];
    return Index(column) < record.fields.size() ? record.fields[Index(column)].text : kNoText;
}

const std::string& CRegister::GetColumnName(int column) const {
    return m_header.fields[Index(column)].text;
}

// Blanks around both ids are ignored, and the first match in file order is returned. A call may
// walk the whole list, which adds up when many ids are looked up.
int CRegister::FindAnimal(std::string_view id) const {
    const std::string_view wanted = CAnimalFields::Trim(id);
    for (int animal = 0; animal < GetAnimalCount(); ++animal) {
        if (CAnimalFields::Trim(GetId(animal)) == wanted) {
            return animal;
        }
    }
    return -1;
}

// A vote over the recognised colours: three spelled in German and two in English give German. A
// spelling for which Find gives no language does not vote, and a tie, or no vote at all, gives the
// fallback.
Language CRegister::GetColourLanguage(Language fallback) const {
    std::array<int, 2> written{};
    for (int animal = 0; animal < GetAnimalCount(); ++animal) {
        if (GetAnimal(animal).colour >= 0) {
            if (const std::optional<Language> language =
                    m_fields.GetSpelling().Find(Field(animal, ColumnColour)).language) {
                ++written[*language];
            }
        }
    }
    if (written[LanguageGerman] == written[LanguageEnglish]) {
        return fallback;
    }
    return written[LanguageGerman] > written[LanguageEnglish] ? LanguageGerman : LanguageEnglish;
}

// Kept in the animals' order, as sire and dam are indices into it.
Pedigree CRegister::GetPedigree() const {
    Pedigree pedigree;
    pedigree.reserve(m_animals.size());
    for (const Animal& animal : m_animals) {
        pedigree.push_back(animal.pedigree);
    }
    return pedigree;
}

std::vector<bool> CRegister::GetLiving() const {
    std::vector<bool> living;
    living.reserve(m_animals.size());
    for (const Animal& animal : m_animals) {
        living.push_back(animal.status == AnimalStatus::Alive);
    }
    return living;
}

// Returns the column of a kind, adding it at the end if the register has none, so a second call
// changes nothing. Records are not widened: GetField reads the new column as empty in them. The
// header's count of given fields stays too, and the new name is written because it is not empty.
int CRegister::AddColumn(Column kind) {
    if (m_columns[kind] < 0) {
        m_columns[kind] = GetColumnCount();
        m_kinds.push_back(kind);
        const bool first = m_header.fields.empty();
        // In the language of the headings the register reads: "Genotyp" beside "Farbe".
        int german = 0;
        // Each known heading votes, +1 for a rank above 0 and -1 for rank 0; a sum of 0 or less
        // gives English.
        for (int column = 0; column < GetColumnCount(); ++column) {
            if (m_kinds[Index(column)] != kOtherColumn) {
                german += CColumnNames::Find(GetColumnName(column)).rank > 0 ? 1 : -1;
            }
        }
        const std::string_view name =
            CColumnNames::NameOf(kind, german > 0 ? LanguageGerman : LanguageEnglish);
        m_header.fields.push_back(CsvField::New(std::string(name)));
        m_size += name.size() + (first ? 0 : 1);
    }
    return m_columns[kind];
}

RegisterError CRegister::ErrorAt(const CsvRecord& record, int column, FieldProblem why) const {
    return MakeError(record.line,
                     column < 0 ? std::string()
                                : std::string(CAnimalFields::Trim(GetColumnName(column))),
                     std::move(why));
}

void CRegister::NumberLines() {
    int line = 1;
    const auto number = [&line](CsvRecord& record) {
        record.line = line;
        for (const CsvField& field : record.fields) {
            line += CCsvReader::CountLineEnds(field.text);
        }
        line += record.end.empty() ? 0 : 1;
    };
    number(m_header);
    std::for_each(m_records.begin(), m_records.end(), number);
}

// Measured by writing it, so quotes, doubled quotes and dropped empty fields count as they do in
// Write.
std::size_t CRegister::WrittenSize(const CsvRecord& record) const {
    std::string written;
    CCsvWriter::AppendRecord(written, record, m_separator);
    return written.size();
}

std::string CRegister::Write() const {
    std::string bytes;
    // A hint for the allocation; the bytes do not depend on it.
    bytes.reserve(m_size);
    if (m_byteOrderMark) {
        bytes += kByteOrderMark;
    }
    CCsvWriter::AppendRecord(bytes, m_header, m_separator);
    for (const CsvRecord& record : m_records) {
        CCsvWriter::AppendRecord(bytes, record, m_separator);
    }
    return bytes;
}

// The whole text is made before CAtomicFile is called; its result and error text are passed on as
// they are.
bool CRegister::Save(const std::filesystem::path& path, std::string& error) const {
    return CAtomicFile::Write(path, Write(), error);
}
