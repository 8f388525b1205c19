#pragma once

#include <QString>

class QMimeData;

// What a window opens of a drop on it.
class CDroppedFile {
public:
    // The first local file of the drop, empty when there is none.
    static QString First(const QMimeData* data);
};
