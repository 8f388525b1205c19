/*
 * Turns an icon number into a path of the resource set and decodes that file; a failed read also
 * yields a null icon.
 */
#include "dialogs/resourceicon.h"

#include "resources/resourceset.h"

#include <QImageReader>
#include <QPixmap>

QIcon CResourceIcon::Load(const CResourceSet& resources, int number) {
    const QString path = resources.IconPath(number);
    if (path.isEmpty()) {
        return {};
    }
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return QIcon(QPixmap::fromImage(reader.read()));
}
