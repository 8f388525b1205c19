/*
 * Draws an icon from the files of the hicolor theme, or the fallback icon where no file can be
 * used. paint asks pixmap, which gets a picture of a fixed size from ThemePixmap and scales it to
 * the request. ThemePixmap searches the data folders in order and keeps each outcome in m_read.
 */
#include "dialogs/themeicon.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <array>
#include <utility>

namespace {
// The fixed sizes the package installs.
constexpr std::array<int, 6> kThemeSizes{16, 32, 48, 64, 128, 256};

QStringList Folders(const char* variable, const QString& defaults) {
    // An empty variable counts as unset and gives the defaults.
    const QString value = QString::fromLocal8Bit(qgetenv(variable));
    QStringList folders;
    for (const QString& folder : (value.isEmpty() ? defaults : value).split(u':')) {
        // The base directory rules ignore relative folders.
        if (folder.startsWith(u'/')) {
            folders << folder;
        }
    }
    return folders;
}
} // namespace

CThemeIcon::CThemeIcon(QString name, QIcon fallback, QStringList dataFolders)
    : m_name(std::move(name)), m_fallback(std::move(fallback)),
      m_dataFolders(std::move(dataFolders)) {
}

QIcon CThemeIcon::Load(const QString& name, const QIcon& fallback, const QStringList& dataFolders) {
    // The QIcon takes ownership of the engine.
    return QIcon(new CThemeIcon(name, fallback, dataFolders));
}

QStringList CThemeIcon::DataFolders() {
    return Folders("XDG_DATA_HOME", QDir::homePath() + "/.local/share") +
           Folders("XDG_DATA_DIRS", "/usr/local/share:/usr/share");
}

// The fallback's sizes: a window asks for each size listed, and the theme's are read only
// when one is drawn.
QList<QSize> CThemeIcon::availableSizes(QIcon::Mode mode, QIcon::State state) {
    return m_fallback.availableSizes(mode, state);
}

QPixmap CThemeIcon::ThemePixmap(int size) {
    auto chosen = kThemeSizes.back();
    for (const int themeSize : kThemeSizes) {
        // Scaling down is preferred to scaling up: 40 takes the 48 file. Above 256 the largest
        // stays chosen, so 300 takes 256.
        if (themeSize >= size) {
            chosen = themeSize;
            break;
        }
    }
    const auto [entry, isNew] = m_read.try_emplace(chosen);
    // Each size is searched for once. A miss stays in the map as a null pixmap, so later drawing
    // does not go back to the disk.
    if (isNew) {
        const QString file = QString("/icons/hicolor/%1x%1/apps/%2.png").arg(chosen).arg(m_name);
        for (const QString& folder : m_dataFolders) {
            if (QFileInfo::exists(folder + file)) {
                QImageReader reader(folder + file, "png");
                reader.setAutoDetectImageFormat(false);
                entry->second = QPixmap::fromImage(reader.read());
                // The first folder that has the file decides, even when the file cannot be
                // decoded.
                break;
            }
        }
    }
    return entry->second;
}

QPixmap CThemeIcon::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    const QPixmap themed = ThemePixmap(std::max(size.width(), size.height()));
    if (themed.isNull()) {
        return m_fallback.pixmap(size, mode, state);
    }
    const QPixmap scaled = themed.size() == size
                               ? themed
                               : themed.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // For the other modes QIcon derives the look, such as the greyed one, from the scaled picture.
    return mode == QIcon::Normal ? scaled : QIcon(scaled).pixmap(size, mode, state);
}

void CThemeIcon::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) {
    painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
}
