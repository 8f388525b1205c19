/*
 * Loads the drawing library from the program's folder and forwards calls to three functions looked
 * up in it by name. Failure is kept as text and not thrown, so a caller must find GetError empty
 * before using the other methods, which call the pointers unchecked.
 */
#include "cli/drawingmodule.h"

#include <filesystem>
#include <system_error>

namespace {
// The running program's folder: before the application object exists, Qt cannot tell it.
QString ProgramFolder() {
    // The link leads to the running program, whatever the working directory; if it cannot be read,
    // the current folder stands in.
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? QString(".") : QString::fromStdString(program.parent_path().string());
}
} // namespace

CDrawingModule::CDrawingModule() : m_library(ProgramFolder() + "/" TAMRIK_DRAWING_MODULE) {
    if (!m_library.load()) {
        m_error = "cannot draw: " + m_library.errorString();
        return;
    }
    m_application = reinterpret_cast<Application>(m_library.resolve("TamrikChartApplication"));
    m_save = reinterpret_cast<Saver>(m_library.resolve("TamrikSaveChart"));
    m_savePaper = reinterpret_cast<PaperSaver>(m_library.resolve("TamrikSavePaper"));
    if (m_application == nullptr || m_save == nullptr || m_savePaper == nullptr) {
        m_error = "cannot draw: " + m_library.fileName() + " is no drawing module";
    }
}

// The caller owns the result. Qt keeps referring to argc and argv, so both must outlive it.
std::unique_ptr<QCoreApplication> CDrawingModule::CreateApplication(int& argc, char** argv) const {
    return std::unique_ptr<QCoreApplication>(m_application(&argc, argv));
}

bool CDrawingModule::Save(const CChartData& chart, const QString& path, std::string& error) const {
    return m_save(&chart, &path, &error);
}

bool CDrawingModule::SavePaper(const CPedigreePaper& paper, const CStringSource& strings,
                               const QStringList& breeder, const QString& path,
                               std::string& error) const {
    return m_savePaper(&paper, &strings, &breeder, &path, &error);
}
