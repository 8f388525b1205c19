/*
 * Checks which source an icon picture comes from: the candidates are filled with different
 * colours, so the centre pixel names the winner. WriteThemeFile lays out temporary data folders as
 * an icon theme, and CThemeIcon::Load searches them in the order given, with a plain yellow icon
 * as the fallback.
 */
#include "dialogs/themeicon.h"

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
QIcon Plain(Qt::GlobalColor colour, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

// For size 32 the file goes to icons/hicolor/32x32/apps under the data folder. The function
// returns nothing, as ASSERT needs.
void WriteThemeFile(const QString& dataFolder, int size, Qt::GlobalColor colour) {
    const QString folder = QString("%1/icons/hicolor/%2x%2/apps").arg(dataFolder).arg(size);
    ASSERT_TRUE(QDir().mkpath(folder));
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(folder + "/com.example.Test.png", "png"));
}

QRgb Centre(const QPixmap& pixmap) {
    const QImage image = pixmap.toImage();
    return image.pixel(image.width() / 2, image.height() / 2);
}

TEST(ThemeIcon, TakesTheThemesFileOfTheSizeAndFallsBackWithoutOne) {
    QTemporaryDir home;
    QTemporaryDir system;
    WriteThemeFile(system.path(), 32, Qt::red);
    WriteThemeFile(system.path(), 128, Qt::green);
    // An earlier data folder wins.
    WriteThemeFile(home.path(), 128, Qt::blue);
    const QIcon icon =
        CThemeIcon::Load("com.example.Test", Plain(Qt::yellow, 128), {home.path(), system.path()});
    EXPECT_EQ(icon.name(), "com.example.Test");
    EXPECT_EQ(icon.availableSizes(), QList<QSize>{QSize(128, 128)});

    const QPixmap large = icon.pixmap(128);
    EXPECT_EQ(large.size(), QSize(128, 128));
    // Blue is the home folder's 128 file; green would mean that the later folder had won.
    EXPECT_EQ(Centre(large), QColor(Qt::blue).rgb());
    // 20 pixels come from the next size up, scaled down.
    const QPixmap small = icon.pixmap(20);
    EXPECT_EQ(small.size(), QSize(20, 20));
    // Red shows that the 32 file was used and not the 128 one.
    EXPECT_EQ(Centre(small), QColor(Qt::red).rgb());
    // The theme has no 64: the fallback draws it.
    EXPECT_EQ(Centre(icon.pixmap(64)), QColor(Qt::yellow).rgb());

    const QIcon missing = CThemeIcon::Load("com.example.Missing", Plain(Qt::yellow, 128),
                                           {home.path(), system.path()});
    EXPECT_EQ(Centre(missing.pixmap(128)), QColor(Qt::yellow).rgb());
}
} // namespace
