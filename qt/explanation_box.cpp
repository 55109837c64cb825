#include "qt/explanation_box.h"

#include "fee/fee.h"
#include "qt/modal_box.h"
#include "qt/qt_text.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

TExplanationBox::TExplanationBox(const QString& text, QWidget* parent)
    : QDialog(parent), m_text(new QPlainTextEdit(text, this)),
      m_copy(new QPushButton(QtText(kCopyCaption), this)),
      m_close(new QPushButton(QtText(kCloseCaption), this))
{
    setWindowTitle(BoxCaption());
    if (parent)
        setFont(parent->font()); // a window of its own takes no font from its parent
    m_text->setReadOnly(true);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_text->setTabChangesFocus(true);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setAccessibleName(QtText(kExplanationTitle));
    fitText(text);

    for (QPushButton* button : {m_copy, m_close})
        button->setAutoDefault(false);
    connect(m_copy, &QPushButton::clicked, this,
            [this] { QApplication::clipboard()->setText(m_text->toPlainText()); });
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_copy);
    buttons->addWidget(m_close);
    // Its caption above the text, as the Windows window's box has it.
    auto* caption = new QLabel(QtText(kExplanationTitle), this);
    caption->setBuddy(m_text);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addWidget(m_text);
    layout->addLayout(buttons);
    m_text->setFocus();
}

void TExplanationBox::fitText(const QString& text)
{
    // Every line whole, measured in the box's own font (at any scale): the
    // text's own size, within what the screen can show; beyond that the text
    // scrolls.
    const QFontMetrics metrics(m_text->font());
    const QStringList lines = text.split(QLatin1Char('\n'));
    int width = 0;
    for (const QString& line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    const int margins = 2 * (m_text->frameWidth() + int(m_text->document()->documentMargin())) +
        2 * metrics.maxWidth();
    QSize size(width + margins, metrics.lineSpacing() * int(lines.size()) + margins);
    if (const QScreen* shown = parentWidget() ? parentWidget()->screen() : screen()) {
        const QSize room = shown->availableGeometry().size() * 8 / 10;
        if (size.height() > room.height()) // the vertical scroll bar takes its width
            size.rwidth() += style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        size = size.boundedTo(room);
    }
    m_text->setMinimumSize(size);
}

void TExplanationBox::keyPressEvent(QKeyEvent* event)
{
    // Enter presses the focused button (复制 copies, and the box stays); in
    // the text it closes the box, as the notice box does.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
        if (auto* button = qobject_cast<QPushButton*>(focusWidget()))
            button->click();
        else
            accept();
        return;
    }
    QDialog::keyPressEvent(event); // Escape rejects
}

void ShowExplanation(const QString& text, QWidget* parent)
{
    TExplanationBox box(text, parent);
    ExecModalBox(box);
}
