#pragma once

#include <QIcon>

class CResourceSet;

// An icon of a resource set, read as the PNG it is stored as: guessing the format would load
// every image plug-in of the system first.
class CResourceIcon {
public:
    // A null icon when the set has no such icon.
    static QIcon Load(const CResourceSet& resources, int number);
};
