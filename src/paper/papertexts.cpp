/*
 * Fills the paper's words from a string source in one go, a fixed string number to each field. The
 * placeholders stay in the strings as they are, for the code that uses them to fill.
 */
#include "paper/papertexts.h"

#include "settings/stringsource.h"

CPaperTexts CPaperTexts::Load(const CStringSource& strings) {
    const auto text = [&strings](int id) { return QString::fromStdString(strings.String(id)); };
    CPaperTexts texts;
    texts.title = text(IDS_PAPER_TITLE);
    texts.sex = text(IDS_PAPER_SEX);
    texts.colour = text(IDS_PAPER_COLOUR);
    texts.unknown = text(IDS_PAPER_UNKNOWN);
    texts.notRecorded = text(IDS_PAPER_NOT_RECORDED);
    texts.genetics = text(IDS_PAPER_GENETICS);
    texts.likely = text(IDS_PAPER_LIKELY);
    texts.carries = text(IDS_PAPER_CARRIES);
    texts.inbreeding = text(IDS_PAPER_INBREEDING);
    texts.made = text(IDS_PAPER_MADE);
    texts.dateFormat = text(IDS_PAPER_DATE_FORMAT);
    // The generations' numbers must follow one another: five entries take 33611 to 33615. A sixth
    // would read 33616, which is nothingHidden.
    for (std::size_t generation = 0; generation < texts.generations.size(); ++generation) {
        texts.generations[generation] = text(IDS_PAPER_GENERATION + static_cast<int>(generation));
    }
    texts.nothingHidden = text(IDS_PAPER_NOTHING_HIDDEN);
    texts.approximate = text(IDS_PAPER_APPROXIMATE);
    return texts;
}
