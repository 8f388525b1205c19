/*
 * Checks the list of recently used files: its order, its limit of four, and how it passes from one
 * CRecentFiles object to the next. A new object over the same settings stands for the next run of
 * the program and must find what the last one stored.
 */
#include "settings/recentfiles.h"

#include "scopefixture.h"
#include "settings/settings.h"

#include <QDir>

namespace {
class RecentFilesTest : public ScopeFixture {
protected:
    void SetUp() override {
        ScopeFixture::SetUp();
        // Marks the program as installed, because otherwise the list lives only in memory, as the
        // last test shows.
        settings.m_installed = 1;
    }
    QString File(const char* name) const { return m_root.filePath(name); }

    CSettings settings{800, 800};
    CCapturingSink sink;
};

TEST_F(RecentFilesTest, KeepsTheLastFourMostRecentFirstAcrossRuns) {
    {
        CRecentFiles recent(settings, sink);
        EXPECT_TRUE(recent.Files().isEmpty());
        // Five names for four places: a.txt, the oldest, drops out. The list is then e, d, c, b,
        // and adding c again gives c, e, d, b.
        for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt", "e.txt"}) {
            recent.Add(File(name));
        }
        // Used again, a file moves to the front instead of standing twice.
        recent.Add(File("c.txt"));
        EXPECT_EQ(recent.Files(),
                  (QStringList{File("c.txt"), File("e.txt"), File("d.txt"), File("b.txt")}));
    }
    CRecentFiles next(settings, sink);
    EXPECT_EQ(next.Files(),
              (QStringList{File("c.txt"), File("e.txt"), File("d.txt"), File("b.txt")}));
    next.Remove(File("e.txt"));
    // Removing a name that is not in the list changes nothing and shows no message.
    next.Remove(File("never.txt"));
    EXPECT_EQ(CRecentFiles(settings, sink).Files(),
              (QStringList{File("c.txt"), File("d.txt"), File("b.txt")}));
    EXPECT_TRUE(sink.m_shown.empty());
}

TEST_F(RecentFilesTest, ARelativeNameIsKeptAbsolute) {
    const QString current = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(m_root.path()));
    CRecentFiles recent(settings, sink);
    recent.Add("relative.txt");
    // The folder is changed back before the list is read, so the name must have been made absolute
    // when it was added. Restoring it also matters for other tests, as the current folder belongs
    // to the whole process.
    ASSERT_TRUE(QDir::setCurrent(current));
    EXPECT_EQ(recent.Files(), QStringList{File("relative.txt")});
}

TEST_F(RecentFilesTest, NothingIsWrittenWithoutAnInstallation) {
    settings.ClearInstalled();
    CRecentFiles recent(settings, sink);
    recent.Add(File("a.txt"));
    // The object still keeps its own list, but no user file appears and a second object starts
    // empty.
    EXPECT_EQ(recent.Files(), QStringList{File("a.txt")});
    EXPECT_FALSE(QFile::exists(UserFile()));
    EXPECT_TRUE(CRecentFiles(settings, sink).Files().isEmpty());
}
} // namespace
