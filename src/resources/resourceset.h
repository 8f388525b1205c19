#pragma once

#include "settings/stringsource.h"

#include <QString>

#include <map>
#include <memory>
#include <string>
#include <vector>

// A menu entry: a command with its text, or a separator (command 0, no text).
struct MenuItem {
    int command = 0;
    std::string text;
};

struct MenuPopup {
    std::string text;
    std::vector<MenuItem> items;
};

// A shortcut key, written as QKeySequence's portable text ("Ctrl+N", "Shift+Ins").
struct Accelerator {
    std::string key;
    int command = 0;
};

// The texts of a dialog; numbered controls by their number ("1043"), unnumbered static
// texts by a name ("version"). Places and sizes belong to the dialog's code.
struct DialogTexts {
    std::string caption;
    std::map<std::string, std::string> controls;
};

// Fields of a document string, in the order in which it lists them.
enum DocumentField : int {
    DocWindowTitle = 0,
    DocDocumentName,
    DocNewFileName,
    DocFilterName,
    DocFilterExtension,
    DocFileTypeId,
    DocFileTypeName,
};

// One complete resource set, addressed by number: the German set built into the program,
// or the English set of the resource file VlmLocal.rcc. Texts are UTF-8.
class CResourceSet final : public CStringSource {
public:
    static constexpr const char* kLibraryFileName = "VlmLocal.rcc";

    // The German set compiled into the program.
    static CResourceSet BuiltIn();
    // The set for the whole run: the English set when VlmLocal.rcc in programFolder (or, in a
    // packaged installation, in its language folder) registers and holds it, otherwise,
    // silently, the German set.
    static CResourceSet Select(const QString& programFolder);

    CResourceSet(CResourceSet&& other) noexcept;
    CResourceSet& operator=(CResourceSet&& other) noexcept;
    ~CResourceSet() override;

    // True when the English set of VlmLocal.rcc serves.
    bool IsLibrary() const { return m_library != nullptr; }
    // The resource root of the set, ":/German" or ":/VlmLocal".
    const QString& Root() const { return m_root; }

    bool LoadString(int id, std::string& text) const override;
    bool LoadMenu(int number, std::vector<MenuPopup>& menu) const;
    bool LoadAccelerators(int number, std::vector<Accelerator>& table) const;
    bool LoadDialog(int number, DialogTexts& dialog) const;
    // The document string split at its line feeds, indexed by DocumentField.
    bool LoadDocumentString(int number, std::vector<std::string>& fields) const;
    // The resource path of an icon image, empty when the set has no such icon; valid while
    // the set lives.
    QString IconPath(int number) const;

private:
    class CLibrary;

    CResourceSet(QString root, std::unique_ptr<CLibrary> library);
    bool Read();

    QString m_root;
    std::unique_ptr<CLibrary> m_library;
    std::map<int, std::string> m_strings;
    std::map<int, std::vector<MenuPopup>> m_menus;
    std::map<int, std::vector<Accelerator>> m_accelerators;
    std::map<int, DialogTexts> m_dialogs;
};
