#pragma once

// Qt's headers before the core's: moc parses the standard library's concepts only after them.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include "colonyview/colonycontext.h"
#include "genetics/genotype.h"
#include "inference/genotypespace.h"

class CColourTable;
class CLocusTable;
class CColonyWindow;
class CRecentFiles;
class CResourceSet;
class CSettings;
class QWidget;

// The program's colony windows: new ones, ones opened from a register file, by name or from
// the file dialog, and the recent colonies they were opened or saved as. Built the first time
// a colony is asked for.
class CColonyWindows final : public QObject {
    Q_OBJECT

public:
    CColonyWindows(const CResourceSet& resources, const CSettings& settings,
                   const CLocusTable& loci, const CColourTable& colours, CRecentFiles& recent,
                   QWidget* dialogParent);
    ~CColonyWindows() override;

    // Whether the file is meant as a register: named .csv, or beginning with a register's
    // header. Only a regular file is looked at.
    static bool IsRegister(const QString& path);

    CColonyWindow* NewColony();
    // Refused with the reader's message (file, line, field), nothing opened. The path is taken
    // by value: it may be an entry of the recent colonies, which opening rearranges.
    CColonyWindow* OpenColony(QString path);
    CColonyWindow* OpenColonyDialog();
    // Every colony window closed, each with unsaved changes asking; false once one stays.
    bool CloseAll();
    // Every window's colour names in the output language as it is now.
    void ShowOutputLanguage();
    // The windows open now, in the order they were opened.
    QList<CColonyWindow*> Windows() const;

signals:
    void RecentChanged();
    // A file dropped on a colony window that holds no register.
    void OpenListing(const QString& path);
    // Cross these, of a colony window's planner: the listing of the cross of the genotypes.
    void CrossRequested(const Genotype& sire, const Genotype& dam);
    // Exit in a colony window.
    void QuitRequested();

private:
    CColonyWindow* Show(CColonyWindow* window);
    void OpenDropped(const QString& path);

    CGenotypeSpace m_space;
    ColonyContext m_context;
    CRecentFiles& m_recent;
    QWidget* m_dialogParent;
    QList<QPointer<CColonyWindow>> m_windows; // closed ones gone as they are deleted
};
