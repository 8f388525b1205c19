#pragma once

#include "colonyview/filestamp.h"

#include <QObject>
#include <QString>

class CColonyModel;
class CResourceSet;

// The colony window's file: its path, its title with the unsaved mark, and its saving. It is
// modified while the undo stack is away from the state last saved or opened.
class CColonyDocument final : public QObject {
    Q_OBJECT

public:
    CColonyDocument(CColonyModel& model, const CResourceSet& resources, QString path,
                    QObject* parent = nullptr);

    const QString& GetPath() const { return m_path; }
    bool IsModified() const;
    // The file's name, or the set's word for untitled.
    QString GetName() const;
    // "NAME - Colony - Velmora", a "*" after NAME while modified.
    QString GetWindowTitle() const;
    // Writes the register atomically to the path, which the document then takes; false with
    // the reason.
    bool SaveTo(const QString& path, QString& error);
    // The file as it was read, taken by whoever read it; the saves stamp it themselves.
    void SetStamp(CFileStamp stamp) { m_stamp = std::move(stamp); }
    // Whether saving to the path would write over the document's own file changed on disk
    // since it was read or saved (gone counts as changed). False while there is no stamp.
    bool ChangedOnDisk(const QString& path) const;

signals:
    void TitleChanged(const QString& title);

private:
    CColonyModel& m_model;
    const CResourceSet& m_resources;
    QString m_path;
    CFileStamp m_stamp;
};
