/*
 * Loads the program's texts, menus, accelerators and dialogs from JSON files in Qt's resource
 * system and hands them out by number. Select tries the library file in the folder of the language
 * in force and falls back to the set built into the program. Read fills all the maps at once, so
 * the Load methods are plain lookups that copy an entry out. A set made from a library file also
 * owns its registration, which ends with the set.
 */
#include "resources/resourceset.h"

#include "resources/languagefolder.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QResource>

#include <utility>

namespace {
const char* const kBuiltInRoot = ":/German";
const char* const kLibraryRoot = ":/VlmLocal";

// Fails when the file cannot be opened, is not valid JSON or has something other than an object at
// the top; object is then left as it was.
bool ReadObject(const QString& path, QJsonObject& object) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        return false;
    }
    object = document.object();
    return true;
}

// Every entry of a file is keyed by its resource number.
template <typename Value, typename Convert>
bool ReadNumbered(const QString& path, std::map<int, Value>& entries, Convert convert) {
    QJsonObject object;
    if (!ReadObject(path, object)) {
        return false;
    }
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        bool isNumber = false;
        // A key that is not a whole number fails the whole file, though entries read before it
        // stay in the map.
        const int number = it.key().toInt(&isNumber);
        if (!isNumber) {
            return false;
        }
        entries[number] = convert(it.value());
    }
    return true;
}

// A value that is missing or not a string gives an empty text, so a gap in an entry does not make
// the reading fail.
std::string Text(const QJsonValue& value) {
    return value.toString().toStdString();
}

// Popups and their items keep the order of the JSON arrays. A missing command becomes 0.
std::vector<MenuPopup> Menu(const QJsonValue& value) {
    std::vector<MenuPopup> menu;
    for (const QJsonValue popupValue : value.toArray()) {
        const QJsonObject popup = popupValue.toObject();
        MenuPopup& entry = menu.emplace_back();
        entry.text = Text(popup["text"]);
        for (const QJsonValue itemValue : popup["items"].toArray()) {
            const QJsonObject item = itemValue.toObject();
            entry.items.push_back({item["command"].toInt(), Text(item["text"])});
        }
    }
    return menu;
}

std::vector<Accelerator> Accelerators(const QJsonValue& value) {
    std::vector<Accelerator> table;
    for (const QJsonValue keyValue : value.toArray()) {
        const QJsonObject key = keyValue.toObject();
        table.push_back({Text(key["key"]), key["command"].toInt()});
    }
    return table;
}

DialogTexts Dialog(const QJsonValue& value) {
    const QJsonObject dialog = value.toObject();
    DialogTexts texts;
    texts.caption = Text(dialog["caption"]);
    const QJsonObject controls = dialog["texts"].toObject();
    for (auto it = controls.constBegin(); it != controls.constEnd(); ++it) {
        texts.controls[it.key().toStdString()] = Text(it.value());
    }
    return texts;
}

// On a miss value is left untouched, so a caller can fill in a default beforehand.
template <typename Value> bool Find(const std::map<int, Value>& entries, int number, Value& value) {
    const auto it = entries.find(number);
    if (it == entries.end()) {
        return false;
    }
    value = it->second;
    return true;
}
} // namespace

// Keeps VlmLocal.rcc registered while its set is in use.
class CResourceSet::CLibrary {
public:
    // Registers nothing itself: the path must already be registered when the object is made, as
    // the destructor unregisters it.
    explicit CLibrary(QString path) : m_path(std::move(path)) {}
    ~CLibrary() { QResource::unregisterResource(m_path); }
    CLibrary(const CLibrary&) = delete;
    CLibrary& operator=(const CLibrary&) = delete;

private:
    QString m_path;
};

CResourceSet::CResourceSet(QString root, std::unique_ptr<CLibrary> library)
    : m_root(std::move(root)), m_library(std::move(library)) {
}

// The moves and the destructor are defaulted here rather than in the class, because CLibrary is a
// complete type only in this file and the unique_ptr needs that to delete it. A move hands the
// registration on, so it is ended once.
CResourceSet::CResourceSet(CResourceSet&& other) noexcept = default;
CResourceSet& CResourceSet::operator=(CResourceSet&& other) noexcept = default;
CResourceSet::~CResourceSet() = default;

CResourceSet CResourceSet::BuiltIn() {
    // The set lives in a static library: naming it keeps the linker from dropping it.
    Q_INIT_RESOURCE(German);
    CResourceSet set(kBuiltInRoot, nullptr);
    set.Read();
    return set;
}

CResourceSet CResourceSet::Select(const QString& programFolder) {
    const std::string language =
        CLanguageFolder::For(QFile::encodeName(programFolder).toStdString());
    // Without a language of its own the program folder itself is searched, otherwise its "de" or
    // "en" folder.
    const QDir folder(language.empty()
                          ? programFolder
                          : QDir(programFolder).filePath(QString::fromStdString(language)));
    const QString path = folder.filePath(kLibraryFileName);
    if (QFile::exists(path) && QResource::registerResource(path)) {
        // From here on the set owns the registration. If Read fails, the set is destroyed at the
        // end of this block and the library is unregistered before the built-in set is loaded.
        CResourceSet set(kLibraryRoot, std::make_unique<CLibrary>(path));
        if (set.Read()) {
            return set;
        }
    }
    return BuiltIn();
}

// Stops at the first file that fails, and the later maps then stay empty.
bool CResourceSet::Read() {
    return ReadNumbered(m_root + "/strings.json", m_strings, Text) &&
           ReadNumbered(m_root + "/menus.json", m_menus, Menu) &&
           ReadNumbered(m_root + "/accelerators.json", m_accelerators, Accelerators) &&
           ReadNumbered(m_root + "/dialogs.json", m_dialogs, Dialog);
}

bool CResourceSet::LoadString(int id, std::string& text) const {
    return Find(m_strings, id, text);
}

bool CResourceSet::LoadMenu(int number, std::vector<MenuPopup>& menu) const {
    return Find(m_menus, number, menu);
}

bool CResourceSet::LoadAccelerators(int number, std::vector<Accelerator>& table) const {
    return Find(m_accelerators, number, table);
}

bool CResourceSet::LoadDialog(int number, DialogTexts& dialog) const {
    return Find(m_dialogs, number, dialog);
}

// Splits the string at line feeds and keeps empty fields: "a\n\nb" gives "a", "" and "b", and an
// empty string gives one empty field. For an unknown number fields is not changed.
bool CResourceSet::LoadDocumentString(int number, std::vector<std::string>& fields) const {
    std::string text;
    if (!LoadString(number, text)) {
        return false;
    }
    fields.clear();
    std::string::size_type start = 0;
    for (auto end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        fields.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    fields.push_back(text.substr(start));
    return true;
}

// The path points into the resource system, so for a library set it is usable only while the set
// lives. Without such an icon the result is an empty string.
QString CResourceSet::IconPath(int number) const {
    const QString path = m_root + "/icon" + QString::number(number) + ".png";
    return QFile::exists(path) ? path : QString();
}
