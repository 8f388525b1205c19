/*
 * Draws an animal between its ancestors on the left and its young on the right, and reports clicks
 * on the boxes. Show sets the register and animal and calls Layout, which rebuilds the list of
 * boxes with their places; painting and clicking then only read that list. Layout runs again on a
 * resize or font change, since the places depend on both. The first box is always the animal
 * shown, and a box with animal -1 holds the place of an unknown ancestor. The register is kept as
 * a pointer, so it must outlive its use here.
 */
#include "colonyview/pedigreepicture.h"

#include "colonyview/swatchicon.h"
#include "register/register.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>

namespace {
constexpr int kColumns = CPedigreePicture::kGenerations + 2; // ancestors, the animal, young
constexpr double kGap = 0.5;                                 // of a box's height
constexpr double kStep = 1.25;      // from one column to the next, of a box's width
constexpr double kLeastScale = 0.7; // of the font, in a narrow picture

QString SexText(Sex sex) {
    switch (sex) {
    case Sex::Male:
        return QString::fromUtf8("\u2642");
    case Sex::Female:
        return QString::fromUtf8("\u2640");
    case Sex::Unknown:
        break;
    }
    return QStringLiteral("?");
}
} // namespace

CPedigreePicture::CPedigreePicture(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

// The size at the full font: the longest label, held between 7 and kLongestLabel average
// characters, plus two line heights for the swatch and margins. It feeds sizeHint, not the boxes
// as drawn.
QSizeF CPedigreePicture::NaturalBoxSize() const {
    const QFontMetrics metrics = fontMetrics();
    const double label = std::clamp(m_labelWidth, metrics.averageCharWidth() * 7.0,
                                    metrics.averageCharWidth() * double(kLongestLabel));
    return {label + metrics.height() * 2.0, metrics.height() * 1.6};
}

double CPedigreePicture::ShortBoxWidth() const {
    // Of an id of seven characters: a longer one is elided before the font is made smaller.
    const QFontMetrics metrics = fontMetrics();
    return metrics.averageCharWidth() * 7.0 + metrics.height() * 2.0;
}

QString CPedigreePicture::Label(int animal) const {
    return SexText(m_colony->GetSex(animal)) + " " +
           QString::fromStdString(m_colony->GetId(animal));
}

// Measured in the widget's unscaled font, so the minimum size does not change with the current
// width.
QSizeF CPedigreePicture::LeastBoxSize() const {
    const QFontMetrics metrics = fontMetrics();
    return {metrics.averageCharWidth() * 3.0 + metrics.height(), metrics.height() * 1.6};
}

QFont CPedigreePicture::DrawingFont() const {
    // Narrower than its natural width, the picture draws smaller, down to a least scale, so
    // that short ids still show whole beside their swatch.
    QFont font = this->font();
    // In proportion to the width: a picture at 0.9 of what short boxes need draws at 0.9 of the
    // font size, one at half of it stops at 0.7, and a wider one stays at 1.
    const double scale =
        std::clamp(width() / (kColumns * ShortBoxWidth() * kStep), kLeastScale, 1.0);
    // A font set in pixels reports a point size of -1, so it is scaled by its pixel size instead,
    // which must stay above zero.
    if (font.pointSizeF() > 0) {
        font.setPointSizeF(font.pointSizeF() * scale);
    } else {
        font.setPixelSize(std::max(static_cast<int>(font.pixelSize() * scale), 1));
    }
    return font;
}

QSizeF CPedigreePicture::BoxSize() const {
    // As wide as the picture allows, so that long ids show; narrower, the ids are elided.
    const QFontMetrics metrics(DrawingFont(), this);
    const QSizeF least(metrics.averageCharWidth() * 3.0 + metrics.height(), metrics.height() * 1.6);
    // Each column gets an equal share of the width. A share of 125 pixels gives 125 / 1.25 - 4 =
    // 96 for the box and a step of 120, which leaves a little room at the edges. minimumSizeHint
    // adds the same 4.
    return {std::max(least.width(), width() / (kColumns * kStep) - 4), least.height()};
}

QSize CPedigreePicture::sizeHint() const {
    const QSizeF box = NaturalBoxSize();
    return QSize(static_cast<int>(kColumns * box.width() * kStep), minimumSizeHint().height());
}

QSize CPedigreePicture::minimumSizeHint() const {
    const QSizeF box = LeastBoxSize();
    // The tallest column decides: the oldest generation with 2 to the power of kGenerations boxes,
    // the young, or kLeastRows if both are fewer. Layout must have counted the young before this
    // is right.
    const double rows = std::max({1 << kGenerations, kLeastRows, m_youngCount});
    return QSize(static_cast<int>(kColumns * (box.width() + 4) * kStep),
                 static_cast<int>(rows * box.height() * (1 + kGap)));
}

void CPedigreePicture::Show(const CRegister& colony, int animal) {
    // Only the address is kept. After a change to the register, Show has to be called again,
    // because the boxes hold animal numbers from the last layout.
    m_colony = &colony;
    m_animal = animal;
    Layout();
    // Taller for more young, wider for longer ids: the pane lays the picture out again.
    updateGeometry();
    update();
}

// Rebuilds everything from the register. m_boxes and places grow in step, so index i means the
// same box in both. With no register or animal the list stays empty, which keeps painting and
// clicking from using the null pointer.
void CPedigreePicture::Layout() {
    m_boxes.clear();
    m_youngCount = 0;
    m_labelWidth = 0;
    if (m_colony == nullptr || m_animal < 0) {
        return;
    }
    // The boxes first, each with its column and slot; their places once their size is known.
    struct Slot {
        int column;
        int slot;
        int count;
    };
    // The animal itself goes in first; paintEvent highlights index 0 and the young link back to
    // it.
    std::vector<Slot> places{{kGenerations, 0, 1}};
    m_boxes.push_back({m_animal, {}, {-1, -1}});
    // The animal, then its ancestors generation by generation: each box's sire and dam below.
    std::vector<int> generation{0};
    for (int depth = 1; depth <= kGenerations; ++depth) {
        std::vector<int> next;
        for (std::size_t i = 0; i < generation.size(); ++i) {
            const int child = m_boxes[static_cast<std::size_t>(generation[i])].animal;
            // An unknown ancestor has no record, yet still gets two unknown parents below, so
            // every generation is complete and the slots stay regular.
            const PedigreeAnimal* record = child < 0 ? nullptr : &m_colony->GetAnimal(child);
            for (int parent = 0; parent < 2; ++parent) {
                const int animal = record == nullptr ? -1
                                   : parent == 0     ? record->sire
                                                     : record->dam;
                m_boxes.push_back({animal, {}, {-1, -1}});
                // Slots double with each generation: the parents of the box at slot 1 of 2 take
                // slots 2 and 3 of 4, centred on their child.
                places.push_back(
                    {kGenerations - depth, static_cast<int>(i) * 2 + parent, 1 << depth});
                const int index = static_cast<int>(m_boxes.size()) - 1;
                // Links are indices because push_back may move the boxes, which would leave a
                // pointer or reference dangling.
                m_boxes[static_cast<std::size_t>(generation[i])].parentBox[parent] = index;
                next.push_back(index);
            }
        }
        generation = std::move(next);
    }
    std::vector<int> young;
    for (int other = 0; other < m_colony->GetAnimalCount(); ++other) {
        const PedigreeAnimal& record = m_colony->GetAnimal(other);
        // One test for both roles, so the picture works for a sire or a dam and lists each young
        // once, in register order.
        if (record.sire == m_animal || record.dam == m_animal) {
            young.push_back(other);
        }
    }
    m_youngCount = static_cast<int>(young.size());
    for (int i = 0; i < m_youngCount; ++i) {
        // The first link leads to box 0, whether the animal is sire or dam; the other parent is
        // not shown.
        m_boxes.push_back({young[static_cast<std::size_t>(i)], {}, {0, -1}});
        places.push_back({kGenerations + 1, i, m_youngCount});
    }
    // The widget's own font, not the reduced one, since this width goes into the natural size that
    // sizeHint reports.
    const QFontMetricsF metrics(font());
    for (const Box& shown : m_boxes) {
        if (shown.animal >= 0) {
            m_labelWidth = std::max(m_labelWidth, metrics.horizontalAdvance(Label(shown.animal)));
        }
    }
    const QSizeF box = BoxSize();
    // Uses the young counted above. If the widget is still shorter than the hint, the boxes are
    // placed for the full height and do not crowd together.
    const double height = std::max(sizeHint().height(), this->height());
    const double step = box.width() * kStep;
    for (std::size_t i = 0; i < m_boxes.size(); ++i) {
        const Slot& at = places[i];
        // Centres the box in its equal share of the height: at height 400, slot 2 of 4 has its
        // middle at 2.5 * 400 / 4 = 250.
        const double y = (at.slot + 0.5) * height / at.count - box.height() / 2;
        m_boxes[i].place = QRectF(QPointF(at.column * step + 2, y), box);
    }
}

void CPedigreePicture::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette& colours = palette();
    painter.setPen(QPen(colours.color(QPalette::Mid), 1));
    // The lines come first, so the boxes are painted over their ends.
    for (const Box& box : m_boxes) {
        for (const int parent : box.parentBox) {
            // A link may lead to a box kept only for an unknown ancestor, which is not drawn and
            // gets no line.
            if (parent >= 0 && m_boxes[static_cast<std::size_t>(parent)].animal >= 0) {
                const QRectF& to = m_boxes[static_cast<std::size_t>(parent)].place;
                const bool leftward = to.center().x() < box.place.center().x();
                painter.drawLine(QPointF(leftward ? box.place.left() : box.place.right(),
                                         box.place.center().y()),
                                 QPointF(leftward ? to.right() : to.left(), to.center().y()));
            }
        }
    }
    // Must be the font BoxSize measured with, or the text would not match the boxes.
    painter.setFont(DrawingFont());
    const QFontMetrics metrics = painter.fontMetrics();
    const int swatch = metrics.height();
    for (std::size_t i = 0; i < m_boxes.size(); ++i) {
        const Box& box = m_boxes[i];
        if (box.animal < 0) {
            continue;
        }
        const bool selected = i == 0;
        painter.setPen(
            QPen(colours.color(selected ? QPalette::Highlight : QPalette::Dark), selected ? 2 : 1));
        painter.setBrush(colours.color(QPalette::Base));
        painter.drawRoundedRect(box.place, 4, 4);
        const PedigreeAnimal& record = m_colony->GetAnimal(box.animal);
        const QPointF origin = box.place.topLeft() + QPointF(metrics.averageCharWidth() / 2.0,
                                                             (box.place.height() - swatch) / 2.0);
        // Without a known colour the space stays blank, so the labels still begin at the same
        // distance from the box's edge.
        if (record.colour >= 0) {
            painter.drawPixmap(origin, CSwatchIcon::Draw(record.colour, swatch));
        }
        painter.setPen(colours.color(QPalette::Text));
        const QRectF text = box.place.adjusted(swatch + metrics.averageCharWidth(), 0,
                                               -metrics.averageCharWidth() / 2.0, 0);
        const QString label = Label(box.animal);
        const int room = static_cast<int>(text.width());
        painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                         metrics.horizontalAdvance(label) <= room
                             ? label
                             : metrics.elidedText(label, Qt::ElideRight, room));
    }
}

void CPedigreePicture::mousePressEvent(QMouseEvent* event) {
    for (const Box& box : m_boxes) {
        // Places held for unknown ancestors do not react; such a click goes on to the base class.
        if (box.animal >= 0 && box.place.contains(event->position())) {
            emit AnimalClicked(box.animal);
            // Leaves at once, because a receiver may call Show, which rebuilds m_boxes and ends
            // the life of the box being looped over.
            return;
        }
    }
    QWidget::mousePressEvent(event);
}

void CPedigreePicture::resizeEvent(QResizeEvent* event) {
    // The width sets the font scale and box width, and the height the spacing, so every place is
    // worked out again.
    Layout();
    QWidget::resizeEvent(event);
}

void CPedigreePicture::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        // Both the size hints and the stored places are measured in the font, so the parent layout
        // is told and the boxes are placed anew.
        updateGeometry();
        Layout();
    }
    QWidget::changeEvent(event);
}
