#include "qt/explanation_box.h"

#include "fee/fee.h"
#include "qt/modal_box.h"
#include "qt/qt_text.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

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
    // Wide and high enough for every line of an explanation of all brackets.
    const QFontMetrics metrics(font());
    m_text->setMinimumSize(metrics.horizontalAdvance(QLatin1Char('0')) * 64,
                           metrics.lineSpacing() * 16);

    for (QPushButton* button : {m_copy, m_close})
        button->setAutoDefault(false);
    connect(m_copy, &QPushButton::clicked, this,
            [this] { QApplication::clipboard()->setText(m_text->toPlainText()); });
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_copy);
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addLayout(buttons);
    m_text->setFocus();
}

void TExplanationBox::keyPressEvent(QKeyEvent* event)
{
    // As the notice box: Enter closes it, also on 复制 (Space presses that).
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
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
