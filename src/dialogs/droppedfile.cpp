/*
 * Scans a drop's URLs in order, skipping those that aren't local files.
 */
#include "dialogs/droppedfile.h"

#include <QMimeData>
#include <QUrl>

QString CDroppedFile::First(const QMimeData* data) {
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile()) {
            return url.toLocalFile();
        }
    }
    return {};
}
