/*
 * Ties the colony's file path to the model's undo stack: the document counts as modified while the
 * stack is not clean, and the title is sent again whenever that state flips. SaveTo writes first
 * and takes the path, the stamp and the clean mark after success, so a failed save leaves the
 * document as it was. The model and the resources are held by reference and must outlive it.
 */
#include "colonyview/colonydocument.h"

#include "colonyview/colonymodel.h"
#include "colonyview/colonystrings.h"
#include "resources/resourceset.h"

#include <QFile>
#include <QFileInfo>

CColonyDocument::CColonyDocument(CColonyModel& model, const CResourceSet& resources, QString path,
                                 QObject* parent)
    : QObject(parent), m_model(model), m_resources(resources), m_path(std::move(path)) {
    connect(&m_model.UndoStack(), &QUndoStack::cleanChanged, this,
            [this] { emit TitleChanged(GetWindowTitle()); });
}

bool CColonyDocument::IsModified() const {
    return !m_model.UndoStack().isClean();
}

QString CColonyDocument::GetName() const {
    return m_path.isEmpty() ? QString::fromStdString(m_resources.String(IDS_COLONY_UNTITLED))
                            : QFileInfo(m_path).fileName();
}

QString CColonyDocument::GetWindowTitle() const {
    QString name = GetName();
    if (IsModified()) {
        name += '*';
    }
    return QString::fromStdString(m_resources.String(IDS_COLONY_TITLE)).arg(name);
}

bool CColonyDocument::SaveTo(const QString& path, QString& error) {
    std::string message;
    if (!m_model.GetRegister().Save(QFile::encodeName(path).toStdString(), message)) {
        error = QString::fromStdString(message);
        return false;
    }
    // Compared before the path is taken over. setClean announces a title only when the stack was
    // not clean already, so a save under a new name sends its own.
    const bool renamed = path != m_path;
    m_path = path;
    m_stamp = CFileStamp::Written(path, m_model.GetRegister().Write());
    m_model.UndoStack().setClean();
    if (renamed) {
        emit TitleChanged(GetWindowTitle());
    }
    return true;
}

bool CColonyDocument::ChangedOnDisk(const QString& path) const {
    return m_stamp.IsValid() && CFileStamp::SameFile(path, m_path) && !m_stamp.Matches(path);
}
