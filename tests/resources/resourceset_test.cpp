/*
 * Compares the built-in German resource set with the English one read from a library file:
 * numbers, commands, keys and controls must agree, and texts may differ only where a test lists
 * them. The fixture copies the library into a temporary folder and lets CResourceSet select it
 * there; most tests then run over both sets through small loading helpers that record a failure
 * when a resource is missing. The tests at the end select a set on their own and cover the choice
 * itself, with the library present, absent or unreadable.
 */
#include "resources/resourceset.h"
#include "settings/settings.h"

#include <QFile>
#include <QImage>
#include <QKeySequence>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {
// Every string number the two sets share.
const std::vector<int> kStringNumbers = {
    128,   32772, 32775, 32776, 32777, 32778, 32779, 33050, 33051, 33052, 33053, 33054,
    33055, 33056, 33057, 33058, 33059, 33060, 33061, 33000, 33001, 33002, 57616, 57617,
    57618, 57619, 57344, 57345, 57600, 57601, 57602, 57603, 57604, 57605, 57606, 57607,
    57609, 57632, 57633, 57634, 57635, 57636, 57637, 57640, 57641, 57642, 57643, 57644,
    57664, 57665, 57680, 57681, 59136, 59137, 59138, 59139, 59140, 59141, 59393, 61184,
    61185, 61186, 61187, 61188, 61189, 61190, 61202, 61203, 61445, 61446, 61447, 61448,
    61449, 61450, 61451, 61453, 61454, 61455, 61456, 61457,
};

// Records a failure for a missing number but still returns, because the fatal ASSERT macros of
// GoogleTest work only in functions that return void. The same holds for the other loading helpers
// below, so a caller that indexes into a result must check its size first.
std::string String(const CResourceSet& set, int id) {
    std::string text;
    EXPECT_TRUE(set.LoadString(id, text)) << id;
    return text;
}

// The main window's menu and keys are 128, the colony window's 150.
std::vector<MenuPopup> Menu(const CResourceSet& set, int number = 128) {
    std::vector<MenuPopup> menu;
    EXPECT_TRUE(set.LoadMenu(number, menu)) << number;
    return menu;
}

std::vector<Accelerator> Accelerators(const CResourceSet& set, int number = 128) {
    std::vector<Accelerator> table;
    EXPECT_TRUE(set.LoadAccelerators(number, table)) << number;
    return table;
}

DialogTexts Dialog(const CResourceSet& set, int number) {
    DialogTexts dialog;
    EXPECT_TRUE(set.LoadDialog(number, dialog)) << number;
    return dialog;
}

// Numbered controls whose texts differ from one set to the other.
std::set<std::string> DifferingControls(const DialogTexts& a, const DialogTexts& b) {
    // The loop below walks only the controls of a. Equal sizes close the gap: if every control of
    // a is found in b and the counts match, b cannot hold one of its own. A control that b lacks
    // counts as differing.
    EXPECT_EQ(a.controls.size(), b.controls.size());
    std::set<std::string> differing;
    for (const auto& [control, text] : a.controls) {
        const auto other = b.controls.find(control);
        if (other == b.controls.end() || other->second != text) {
            differing.insert(control);
        }
    }
    return differing;
}

// The English set as the program finds it: VlmLocal.rcc in the program's folder.
class ResourceSets : public ::testing::Test {
protected:
    // The library must lie in the folder before Select runs, since the choice is made from what is
    // found there. A failed ASSERT here keeps GoogleTest from running the test body, so the tests
    // may dereference english without asking.
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(QFile::copy(TAMRIK_LIBRARY_FILE, folder.filePath("VlmLocal.rcc")));
        english = std::make_unique<CResourceSet>(CResourceSet::Select(folder.path()));
        ASSERT_TRUE(english->IsLibrary());
    }

    // German comes first and English second, which the tests that use front() and back() rely on.
    // The pointers refer to members of the fixture and are valid only within the running test.
    std::vector<const CResourceSet*> Sets() const { return {&german, english.get()}; }

    // Declared before english on purpose: members are destroyed in reverse order, so the set is
    // released before the temporary folder is deleted together with the library file in it.
    QTemporaryDir folder;
    const CResourceSet german = CResourceSet::BuiltIn();
    // Held by pointer because it can be made only in SetUp, once the folder is filled, whereas the
    // German set needs no file and is built together with the fixture.
    std::unique_ptr<CResourceSet> english;
};

TEST_F(ResourceSets, HoldTheSameStringNumbers) {
    for (const int id : kStringNumbers) {
        std::string text;
        EXPECT_TRUE(german.LoadString(id, text)) << id;
        EXPECT_TRUE(english->LoadString(id, text)) << id;
    }
    std::string text;
    // Numbers outside the shared list: 57666 exists only in the English set, where it holds the
    // same text as 57664 in the German one, and 57608 is a gap in the German numbers.
    EXPECT_FALSE(german.LoadString(57666, text));
    EXPECT_EQ(String(*english, 57666), String(german, 57664));
    EXPECT_FALSE(german.LoadString(57608, text));
}

// The English prompt carries a second part after a line feed, the German one has a single line.
// Code that splits a prompt at the line feed must therefore cope with a missing second part.
TEST_F(ResourceSets, HelpPromptHasAShortNameOnlyInEnglish) {
    EXPECT_EQ(String(german, 32775), "Informationen zu Prgrammbenutzung und Genetik");
    EXPECT_EQ(String(*english, 32775),
              "Information on program usage and gerbil genetics.\nRead Help Text");
}

TEST_F(ResourceSets, TextsFitWindows1252) {
    for (const CResourceSet* set : Sets()) {
        std::vector<std::string> texts;
        for (const int id : kStringNumbers) {
            texts.push_back(String(*set, id));
        }
        for (const MenuPopup& popup : Menu(*set)) {
            texts.push_back(popup.text);
            for (const MenuItem& item : popup.items) {
                texts.push_back(item.text);
            }
        }
        for (const int number : {100, 129}) {
            const DialogTexts dialog = Dialog(*set, number);
            texts.push_back(dialog.caption);
            for (const auto& [control, text] : dialog.controls) {
                texts.push_back(text);
            }
        }
        for (const std::string& text : texts) {
            // A new encoder for each text, because the error state of an encoder stays set after a
            // character it could not convert and would blame the texts that follow.
            QStringEncoder encoder("windows-1252");
            ASSERT_TRUE(encoder.isValid());
            // encode() only prepares the conversion; turning its result into a byte array carries
            // it out. hasError() therefore has to be asked after this line.
            const QByteArray bytes = encoder.encode(QString::fromStdString(text));
            EXPECT_FALSE(encoder.hasError()) << text;
            // Windows-1252 uses one byte for each character, so the byte count must equal the
            // length of the QString. The comparison is not made with the std::string, where an
            // umlaut takes two bytes of UTF-8.
            EXPECT_EQ(QByteArray(bytes).size(), QString::fromStdString(text).size()) << text;
        }
    }
}

TEST_F(ResourceSets, MenusHaveTheSameCommandsInTheSamePlaces) {
    // One row for each popup, in menu order, with 0 for an entry that has no command. A command
    // added, moved or dropped in either set has to be entered here and in the other set as well.
    const std::vector<std::vector<int>> expected = {
        {57600, 32779, 32772, 32775, 0, 32780, 32781, 32782, 32783, 32784, 32785, 0,
         57601, 57603, 57604, 32778, 0, 57607, 57609, 57606, 0,     57616, 0,     57665},
        {59393, 32777},
        {32776},
        {57664},
    };
    for (const CResourceSet* set : Sets()) {
        const std::vector<MenuPopup> menu = Menu(*set);
        // Fatal, because the loop uses the same index for the menu and for the expected rows.
        ASSERT_EQ(menu.size(), expected.size());
        for (std::size_t popup = 0; popup < menu.size(); ++popup) {
            EXPECT_FALSE(menu[popup].text.empty());
            std::vector<int> commands;
            for (const MenuItem& item : menu[popup].items) {
                commands.push_back(item.command);
                // Holds in both directions: an entry with command 0 must have no text, and an
                // entry with a command must have one.
                EXPECT_EQ(item.text.empty(), item.command == 0) << item.command;
            }
            EXPECT_EQ(commands, expected[popup]) << "popup " << popup;
        }
    }
}

// Ties three resources together by command number: each menu command needs a prompt string of the
// same number, and a shortcut shown in the menu text must stand in the accelerator table for that
// very command.
TEST_F(ResourceSets, MenuCommandsHavePromptsAndShowTheirShortcuts) {
    // Qt's German names of the keys, as the German menus show them.
    const std::vector<std::pair<std::string, std::string>> germanKeys = {
        {"Strg+", "Ctrl+"}, {"Umschalt+", "Shift+"}, {"Entf", "Del"}};
    for (const int number : {128, 150}) {
        // The German table serves for both sets, since other tests show that the tables of 128 and
        // of 150 are the same in both.
        const std::vector<Accelerator> accelerators = Accelerators(german, number);
        for (const CResourceSet* set : Sets()) {
            for (const MenuPopup& popup : Menu(*set, number)) {
                for (const MenuItem& item : popup.items) {
                    if (item.command == 0) {
                        continue;
                    }
                    std::string prompt;
                    EXPECT_TRUE(set->LoadString(item.command, prompt)) << item.command;
                    // The shortcut is the part of the menu text after a tab; an entry without a
                    // tab shows none and needs no accelerator.
                    const auto tab = item.text.find('\t');
                    if (tab == std::string::npos) {
                        continue;
                    }
                    std::string shown = item.text.substr(tab + 1);
                    // The tables name keys in English, so German texts are translated before the
                    // comparison: "Strg+Umschalt+N" would become "Ctrl+Shift+N", the table's name
                    // for 32780. Each name is replaced once, which is enough because a shortcut
                    // names a key only once.
                    if (set == &german) {
                        for (const auto& [name, key] : germanKeys) {
                            if (const auto at = shown.find(name); at != std::string::npos) {
                                shown.replace(at, name.size(), key);
                            }
                        }
                    }
                    // rfind from position 0 can match only at the very start, so this is a test
                    // for a prefix. It also means that a key without Ctrl, such as F6, may stand
                    // in the table but not in a menu text.
                    ASSERT_EQ(shown.rfind("Ctrl+", 0), 0U) << item.text;
                    bool found = false;
                    for (const Accelerator& key : accelerators) {
                        found = found || (key.key == shown && key.command == item.command);
                    }
                    EXPECT_TRUE(found) << item.text;
                }
            }
        }
    }
}

TEST_F(ResourceSets, TheColonyWindowsMenuKeysAndTextsAreInBothSets) {
    // Gets one flat list of commands from each set, separators included, so that a shifted
    // separator is noticed too.
    std::vector<std::vector<int>> commands;
    for (const CResourceSet* set : Sets()) {
        std::vector<int> items;
        for (const MenuPopup& popup : Menu(*set, 150)) {
            for (const MenuItem& item : popup.items) {
                items.push_back(item.command);
            }
        }
        commands.push_back(items);
        std::vector<std::pair<std::string, int>> keys;
        for (const Accelerator& key : Accelerators(*set, 150)) {
            keys.emplace_back(key.key, key.command);
        }
        std::vector<std::pair<std::string, int>> germanKeys;
        for (const Accelerator& key : Accelerators(german, 150)) {
            germanKeys.emplace_back(key.key, key.command);
        }
        EXPECT_EQ(keys, germanKeys);
    }
    // The first list is the German one and the last the English one, in the order that Sets()
    // gives.
    EXPECT_EQ(commands.front(), commands.back());
    // Walks the whole range with its gaps. The results of LoadString are compared and not required
    // to be true, so a number may be unused, but only in both sets at once. The texts themselves
    // may differ, as long as not just one of them is empty.
    for (int id = 33100; id < 33280; ++id) {
        std::string de;
        std::string en;
        EXPECT_EQ(german.LoadString(id, de), english->LoadString(id, en)) << id;
        EXPECT_EQ(de.empty(), en.empty()) << id;
    }
}

TEST_F(ResourceSets, AcceleratorTablesAreEqual) {
    // The vectors are compared whole, so the order of the entries counts as well as their content.
    // A command may have two keys: 57634 has both Ctrl+C and Ctrl+Ins.
    const std::vector<std::pair<std::string, int>> expected = {
        {"Ctrl+N", 57600},    {"Ctrl+Shift+N", 32780}, {"Ctrl+Shift+O", 32781},  {"Ctrl+I", 32779},
        {"Ctrl+L", 32772},    {"Ctrl+H", 32775},       {"Ctrl+O", 57601},        {"Ctrl+S", 57603},
        {"Ctrl+P", 57607},    {"Ctrl+Q", 57665},       {"Ctrl+G", 32777},        {"Ctrl+C", 57634},
        {"Ctrl+Ins", 57634},  {"Ctrl+V", 57637},       {"Shift+Ins", 57637},     {"Ctrl+X", 57635},
        {"Shift+Del", 57635}, {"Ctrl+Z", 57643},       {"Alt+Backspace", 57643}, {"F6", 57680},
        {"Shift+F6", 57681},
    };
    for (const CResourceSet* set : Sets()) {
        std::vector<std::pair<std::string, int>> table;
        for (const Accelerator& key : Accelerators(*set)) {
            table.emplace_back(key.key, key.command);
            // Each key is one key combination that Qt reads back as written.
            const QKeySequence sequence = QKeySequence::fromString(QString::fromStdString(key.key),
                                                                   QKeySequence::PortableText);
            EXPECT_EQ(sequence.count(), 1) << key.key;
            // toString gives Qt's own spelling with its fixed order of modifiers. "Shift+Ctrl+N"
            // would be read correctly but come back as "Ctrl+Shift+N" and fail here.
            EXPECT_EQ(sequence.toString(QKeySequence::PortableText).toStdString(), key.key);
        }
        EXPECT_EQ(table, expected);
    }
}

TEST_F(ResourceSets, ParentDialogsDifferInSevenTexts) {
    const DialogTexts de = Dialog(german, 129);
    const DialogTexts en = Dialog(*english, 129);
    EXPECT_EQ(de.caption, "Velmora");
    EXPECT_EQ(en.caption, "Velmora");
    EXPECT_EQ(DifferingControls(de, en),
              (std::set<std::string>{"2", "1043", "1047", "1048", "1137", "1138", "1139"}));
    // Controls 1000 to 1035 and 1100 to 1135 are two groups with matching texts, so 1007 must read
    // the same as 1107. Looking at the German dialog is enough, because none of these numbers is
    // in the list of differences above.
    for (int button = 0; button < 36; ++button) {
        const auto first = de.controls.find(std::to_string(1000 + button));
        const auto second = de.controls.find(std::to_string(1100 + button));
        // Fatal, because both iterators are dereferenced below.
        ASSERT_NE(first, de.controls.end()) << button;
        ASSERT_NE(second, de.controls.end()) << button;
        EXPECT_EQ(first->second, second->second) << button;
    }
    EXPECT_EQ(de.controls.at("1007"), "c(b)");
    EXPECT_EQ(de.controls.at("1134"), "sp(+) sp(+)");
}

TEST_F(ResourceSets, ParentsCarryDialogsHaveTheSameControlsAndMessagesTheSamePlaceholders) {
    const DialogTexts de = Dialog(german, 130);
    const DialogTexts en = Dialog(*english, 130);
    EXPECT_EQ(de.caption, "Was die Eltern tragen");
    EXPECT_EQ(en.caption, "What the Parents Carry");
    // Every text but OK's is the set's own; the column headings are named, not numbered.
    EXPECT_EQ(DifferingControls(de, en), (std::set<std::string>{"2", "1201", "1203", "1205", "1207",
                                                                "1208", "colour", "count"}));
    // Collects the distinct pairs of a percent sign and the character after it: "%1 of %2" gives
    // %1 and %2. As the result is a set, a translation may reorder or repeat placeholders but not
    // drop or add one. A doubled percent sign is not treated as an escape.
    const auto placeholders = [](const std::string& text) {
        std::set<std::string> found;
        for (std::size_t at = text.find('%'); at != std::string::npos;
             at = text.find('%', at + 1)) {
            found.insert(text.substr(at, 2));
        }
        return found;
    };
    for (int id = 33050; id <= 33061; ++id) {
        // Each of these twelve messages needs at least one placeholder. Without this check, two
        // texts that had both lost theirs would compare as equal.
        EXPECT_FALSE(placeholders(String(german, id)).empty()) << id;
        EXPECT_EQ(placeholders(String(german, id)), placeholders(String(*english, id))) << id;
    }
}

TEST_F(ResourceSets, AboutBoxesDifferInCaptionAndVersion) {
    const DialogTexts de = Dialog(german, 100);
    const DialogTexts en = Dialog(*english, 100);
    // The umlaut is compared as bytes, so this source has to stay in UTF-8 like the texts it is
    // compared with.
    EXPECT_EQ(de.caption, "Info über Velmora");
    EXPECT_EQ(en.caption, "About Velmora");
    EXPECT_EQ(DifferingControls(de, en), (std::set<std::string>{"version"}));
    // Each set carries a version text of its own, 2.21.0 and 2.21.1, so a new version of one set
    // changes only its own line here.
    EXPECT_EQ(de.controls.at("version"), "Version 2.21.0 (deutsch)");
    EXPECT_EQ(en.controls.at("version"), "Version 2.21.1 (English)");
    EXPECT_EQ(de.controls.at("product"), "Velmora");
    EXPECT_FALSE(de.controls.at("copyright").empty());
}

TEST_F(ResourceSets, DocumentStringsDifferInTheFilterName) {
    std::vector<std::string> de;
    std::vector<std::string> en;
    ASSERT_TRUE(german.LoadDocumentString(128, de));
    ASSERT_TRUE(english->LoadDocumentString(128, en));
    // The sizes are checked fatally because the fields are then indexed by their enumerators
    // without any bounds check.
    ASSERT_EQ(de.size(), 7U);
    ASSERT_EQ(en.size(), 7U);
    for (int field = DocWindowTitle; field <= DocFileTypeName; ++field) {
        // The filter name is the one field that is translated; its two texts are checked
        // separately below.
        if (field != DocFilterName) {
            EXPECT_EQ(de[field], en[field]) << field;
        }
    }
    EXPECT_EQ(de[DocDocumentName], "");
    EXPECT_EQ(de[DocFilterName], "VLM Ergebnis-Listing (*.txt)");
    EXPECT_EQ(en[DocFilterName], "VLM Results Listing (*.txt)");
    EXPECT_EQ(de[DocFileTypeId], "Velmora.Document");
    EXPECT_EQ(de[DocFileTypeName], "Tamri Document");
    // A number without a document string is reported by the return value.
    EXPECT_FALSE(german.LoadDocumentString(129, de));
}

TEST_F(ResourceSets, DeinstallationQuestionNamesTheSettingsFilesAndTheProgramOfThisPlatform) {
    struct Case {
        const CResourceSet* set;
        const char* settings;
        const char* program;
        const char* question;
    };
    const Case cases[] = {
        {&german, "Einträge in den Einstellungsdateien", "das Programm Tamrik",
         "Velmora deinstallieren?\t"},
        {english.get(), "entries in the settings files", "the program Tamrik",
         "Deinstall Velmora?\t"},
    };
    for (const Case& c : cases) {
        const std::string text = String(*c.set, 61456);
        EXPECT_NE(text.find(c.settings), std::string::npos) << text;
        EXPECT_NE(text.find(c.program), std::string::npos) << text;
        // The tab at the end belongs to the stored text. Trimming the strings on loading would
        // make this fail.
        EXPECT_TRUE(text.ends_with(c.question)) << text;
        // The text must speak of settings files and the plain program name, so neither the Windows
        // registry nor a file name ending in .exe may turn up in either language.
        EXPECT_EQ(text.find("Registry"), std::string::npos) << text;
        EXPECT_EQ(text.find(".exe"), std::string::npos) << text;
    }
}

TEST_F(ResourceSets, ShareOneIcon) {
    const QString dePath = german.IconPath(128);
    const QString enPath = english->IconPath(128);
    ASSERT_FALSE(dePath.isEmpty());
    ASSERT_FALSE(enPath.isEmpty());
    // Each set has its icon under its own root, so the paths differ while the bytes must not.
    // Replacing the icon means replacing it in both sets.
    EXPECT_NE(dePath, enPath);
    QFile de(dePath);
    QFile en(enPath);
    ASSERT_TRUE(de.open(QIODevice::ReadOnly));
    ASSERT_TRUE(en.open(QIODevice::ReadOnly));
    EXPECT_EQ(de.readAll(), en.readAll());
    const QImage image(dePath);
    EXPECT_EQ(image.size(), QSize(32, 32));
    EXPECT_LE(image.colorCount(), 256);
    EXPECT_GT(image.colorCount(), 0); // a palette image
    // An unknown icon number gives an empty path, not the path of a file that does not exist.
    EXPECT_TRUE(german.IconPath(129).isEmpty());
}

TEST_F(ResourceSets, LanguageNamesGiveGermanThenEnglish) {
    // Turns any message into a test failure, so setting up the languages from either set has to
    // run silently.
    class CNoMessages : public CMessageSink {
    public:
        void Show(const std::string& text, int) override { ADD_FAILURE() << text; }
    };
    CNoMessages noMessages;
    for (const CResourceSet* set : Sets()) {
        CSettings settings(800, 600);
        // Both buttons start as English, so button 0 turning German shows that its name was really
        // read from the set.
        settings.m_buttonLanguage = {LanguageEnglish, LanguageEnglish};
        settings.InitLanguages(*set, noMessages);
        EXPECT_EQ(settings.GetButtonLanguage(0), LanguageGerman);
        EXPECT_EQ(settings.GetButtonLanguage(1), LanguageEnglish);
    }
}

// Takes one sample of each kind of resource, to show that strings, menus, dialogs, document
// strings and icon all come from the library and none is left from the German set. The set lives
// in an inner block so that its release can be checked after the block.
TEST(ResourceSelection, LibraryReplacesTheBuiltInSetWholesale) {
    QTemporaryDir folder;
    ASSERT_TRUE(QFile::copy(TAMRIK_LIBRARY_FILE, folder.filePath("VlmLocal.rcc")));
    {
        const CResourceSet set = CResourceSet::Select(folder.path());
        EXPECT_TRUE(set.IsLibrary());
        EXPECT_EQ(set.Root(), ":/VlmLocal");
        EXPECT_EQ(String(set, 57345), "Ready");
        EXPECT_EQ(String(set, 61446), "Velmora - Colours Listing");
        EXPECT_EQ(String(set, 59137), "CAP");
        EXPECT_EQ(Menu(set).at(0).text, "&File");
        EXPECT_EQ(Dialog(set, 129).controls.at("2"), "Cancel");
        EXPECT_EQ(Dialog(set, 100).caption, "About Velmora");
        std::vector<std::string> fields;
        ASSERT_TRUE(set.LoadDocumentString(128, fields));
        EXPECT_EQ(fields.at(DocFilterName), "VLM Results Listing (*.txt)");
        EXPECT_TRUE(set.IconPath(128).startsWith(":/VlmLocal/"));
    }
    // The file is released with its set.
    EXPECT_FALSE(QFile::exists(":/VlmLocal/strings.json"));
}

// Runs on an empty folder and reads several of the numbers used in the test above, so the two sets
// can be compared text by text: 57345 is "Ready" there and "Bereit" here.
TEST(ResourceSelection, GermanServesWithoutTheLibrary) {
    QTemporaryDir empty;
    const CResourceSet set = CResourceSet::Select(empty.path());
    EXPECT_FALSE(set.IsLibrary());
    EXPECT_EQ(set.Root(), ":/German");
    EXPECT_EQ(String(set, 57345), "Bereit");
    EXPECT_EQ(String(set, 61446), "Velmora - Farbenliste");
    EXPECT_EQ(Menu(set).at(0).text, "&Datei");
    EXPECT_EQ(Dialog(set, 129).controls.at("2"), "Abbruch");
    EXPECT_TRUE(set.IconPath(128).startsWith(":/German/"));
}

// A file of the right name that cannot be read as a resource file must lead to the German set,
// just as a missing file does.
TEST(ResourceSelection, UnreadableLibraryIsIgnored) {
    QTemporaryDir folder;
    QFile broken(folder.filePath("VlmLocal.rcc"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a resource file");
    // Closing writes the buffered bytes to disk, so Select finds the broken content and not an
    // empty file.
    broken.close();
    const CResourceSet set = CResourceSet::Select(folder.path());
    EXPECT_FALSE(set.IsLibrary());
    EXPECT_EQ(String(set, 57345), "Bereit");
}
} // namespace
