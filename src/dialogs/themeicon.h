#pragma once

#include <QIcon>
#include <QIconEngine>
#include <QStringList>

#include <map>

// An icon by its name in the hicolor icon theme, where a package installs the program's icon,
// with the resource set's icon where the theme has none. The theme's file of a size is found
// by its name and read as the PNG it is when that size is first drawn: Qt's own theme lookup
// would read the theme's index and probe every image plug-in before the first window shows.
class CThemeIcon final : public QIconEngine {
public:
    // The icon's name in the theme: the program's desktop entry id.
    static constexpr const char* kProgramIconName = "com.kestrane.tamrik";

    // dataFolders are searched in order for icons/hicolor/NxN/apps/<name>.png.
    static QIcon Load(const QString& name, const QIcon& fallback, const QStringList& dataFolders);
    // $XDG_DATA_HOME, then $XDG_DATA_DIRS, with the defaults of the base directory rules.
    static QStringList DataFolders();

    QString iconName() override { return m_name; }
    QString key() const override { return QStringLiteral("CThemeIcon"); }
    QIconEngine* clone() const override { return new CThemeIcon(*this); }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;

private:
    CThemeIcon(QString name, QIcon fallback, QStringList dataFolders);
    CThemeIcon(const CThemeIcon& other) = default;
    // The theme's picture nearest above the size (or its largest), null where it has none.
    QPixmap ThemePixmap(int size);

    QString m_name;
    QIcon m_fallback;
    QStringList m_dataFolders;
    std::map<int, QPixmap> m_read; // by the theme size read, null where no file was found
};
