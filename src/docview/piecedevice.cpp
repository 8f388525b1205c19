#include "docview/piecedevice.h"

CPieceDevice::CPieceDevice(const std::function<void(std::string_view)>& write) : m_write(write) {
    open(QIODevice::WriteOnly);
}

qint64 CPieceDevice::readData(char* /*data*/, qint64 /*maxSize*/) {
    return -1;
}

qint64 CPieceDevice::writeData(const char* data, qint64 size) {
    // Whether the piece reached the file is the saver's to tell, once, at the end.
    m_write(std::string_view(data, static_cast<std::size_t>(size)));
    return size;
}
