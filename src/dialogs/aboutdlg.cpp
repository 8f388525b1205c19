/*
 * Lays out a small fixed dialog from a table of controls and the texts of the resource set, then
 * adds the icon and connects the button that closes it.
 */
#include "dialogs/aboutdlg.h"

#include "dialogs/dialogtemplate.h"
#include "dialogs/resourceicon.h"
#include "resources/resourceset.h"

#include <QLabel>
#include <QPushButton>

#include <array>

namespace {
constexpr int kIcon = 128;
constexpr QSize kUnits(217, 59);
// Places are in dialog units. The controls with id -1 carry a name, as the template finds controls
// by name or, without one, by id.
const std::array<ControlDef, 5> kControls{{
    {-1, ControlKind::Icon, QRect(15, 20, 18, 20), 0, "icon"},
    {-1, ControlKind::Text, QRect(50, 15, 85, 8), 0, "product"},
    {-1, ControlKind::Text, QRect(50, 35, 110, 8), 0, "copyright"},
    {1, ControlKind::DefaultButton, QRect(170, 20, 32, 14), kGroup | kTabStop},
    {-1, ControlKind::Text, QRect(50, 25, 103, 8), 0, "version"},
}};

DialogTexts Texts(const CResourceSet& resources) {
    DialogTexts texts;
    resources.LoadDialog(IDD_ABOUTBOX, texts);
    return texts;
}
} // namespace

CAboutDlg::CAboutDlg(const CResourceSet& resources, QWidget* parent)
    : QDialog(parent),
      m_template(std::make_unique<CDialogTemplate>(*this, kUnits, kControls, Texts(resources))) {
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    // Without an icon the label simply stays empty.
    if (const QIcon image = CResourceIcon::Load(resources, kIcon); !image.isNull()) {
        auto* icon = qobject_cast<QLabel*>(m_template->Control("icon"));
        // The image is at most 32 by 32 pixels, and smaller if the label is.
        icon->setPixmap(image.pixmap(icon->size().boundedTo(QSize(32, 32))));
    }
    connect(m_template->Get<QPushButton>(1), &QPushButton::clicked, this, &QDialog::accept);
    m_template->Control(1)->setFocus();
}

// Defined here, where CDialogTemplate is complete, because the unique_ptr must be able to delete
// it.
CAboutDlg::~CAboutDlg() = default;
