#pragma once

#include <QIODevice>

#include <functional>
#include <string_view>

// A device that is only written: every write goes on at once to the function it was given,
// so that a painter's output, a PDF say, can be saved piece by piece as it is made.
class CPieceDevice : public QIODevice {
public:
    explicit CPieceDevice(const std::function<void(std::string_view)>& write);

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    const std::function<void(std::string_view)>& m_write;
};
