/*
 * Sends finished text to standard output or to a file and turns the outcome into an exit status.
 * An empty file name means standard output, and both delivery methods branch on that first. Text
 * to be printed goes through CMessageText::Printable, while a table to be saved is handed on with
 * the bytes it came with.
 */
#include "cli/listingoutput.h"

#include "cli/argumenttext.h"
#include "cli/commandarguments.h"
#include "report/atomicfile.h"
#include "report/messagetext.h"

#include <cstdio>

bool CListingOutput::Print(const CListing& listing) {
    std::string text;
    for (int i = 0; i < listing.GetLineCount(); ++i) {
        text += listing.GetLine(i);
        text += '\n';
    }
    text = CMessageText::Printable(text);
    // A short write skips the flush; a full one still needs it, as buffered bytes may fail later.
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() &&
           std::fflush(stdout) == 0;
}

int CListingOutput::Deliver(const CListing& listing, const QString& outputFile,
                            CListing::Form form) {
    if (outputFile.isEmpty()) {
        return Print(listing) ? 0
                              : CCommandArguments::Fail("cannot write to standard output",
                                                        CCommandArguments::kExitFailed);
    }
    std::string message;
    int errorNumber = 0;
    const bool saved = listing.Save(CArgumentText::Bytes(outputFile), message, errorNumber, form,
                                    CAtomicFile::Target::FileOrStream);
    // A message is no proof of failure: a save can succeed and still have something to report, so
    // the status comes from saved alone.
    if (!message.empty()) {
        CCommandArguments::Warn(QString::fromStdString(message));
    }
    return saved ? 0 : CCommandArguments::kExitFailed;
}

int CListingOutput::DeliverTable(const std::string& table, const QString& outputFile) {
    if (outputFile.isEmpty()) {
        const std::string text = CMessageText::Printable(table);
        const bool printed = std::fwrite(text.data(), 1, text.size(), stdout) == text.size() &&
                             std::fflush(stdout) == 0;
        return printed ? 0
                       : CCommandArguments::Fail("cannot write to standard output",
                                                 CCommandArguments::kExitFailed);
    }
    std::string error;
    if (!CAtomicFile::Write(CArgumentText::Bytes(outputFile), table, error,
                            CAtomicFile::Target::FileOrStream)) {
        return CCommandArguments::Fail(QString::fromStdString(error),
                                       CCommandArguments::kExitFailed);
    }
    return 0;
}
