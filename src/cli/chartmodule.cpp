/*
 * Binds the chart module at run time and calls it through two function pointers resolved by name.
 * After construction, either both pointers are set or the error text says what failed.
 * CreateApplication and Save call the pointers without a check, so a caller has to find GetError
 * empty first.
 */
#include "cli/chartmodule.h"

#include <filesystem>
#include <system_error>

namespace {
// The running program's folder: before the application object exists, Qt cannot tell it.
QString ProgramFolder() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    // When the link cannot be read, "." makes the module be looked for in the current directory.
    return error ? QString(".") : QString::fromStdString(program.parent_path().string());
}
} // namespace

CChartModule::CChartModule() : m_library(ProgramFolder() + "/" TAMRIK_CHART_MODULE) {
    if (!m_library.load()) {
        m_error = "cannot draw the chart: " + m_library.errorString();
        return;
    }
    m_application = reinterpret_cast<Application>(m_library.resolve("TamrikChartApplication"));
    m_save = reinterpret_cast<Saver>(m_library.resolve("TamrikSaveChart"));
    if (m_application == nullptr || m_save == nullptr) {
        m_error = "cannot draw the chart: " + m_library.fileName() + " is no chart module";
    }
}

std::unique_ptr<QCoreApplication> CChartModule::CreateApplication(int& argc, char** argv) const {
    // The module creates the object with new; the caller owns it from here on.
    return std::unique_ptr<QCoreApplication>(m_application(&argc, argv));
}

bool CChartModule::Save(const CChartData& chart, const QString& path, std::string& error) const {
    return m_save(&chart, &path, &error);
}
