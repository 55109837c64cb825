// The box that shows how a fee was reached: the explanation of one
// calculation, to read, select and copy.
#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

// Captioned with the application title: the label 计算明细 over the text,
// read-only but selectable and sized to show every line whole, a button 复制
// that puts the whole text on the clipboard, and 关闭. Enter presses the
// focused button, and closes the box from the text; Escape closes it.
class TExplanationBox : public QDialog
{
    Q_OBJECT

public:
    TExplanationBox(const QString& text, QWidget* parent);

    QPlainTextEdit* text() const { return m_text; }
    QPushButton* copyButton() const { return m_copy; }
    QPushButton* closeButton() const { return m_close; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fitText(const QString& text);

    QPlainTextEdit* m_text;
    QPushButton* m_copy;
    QPushButton* m_close;
};

// Shows the box modally over `parent` and returns once it is closed, with the
// keyboard back in the window that had it.
void ShowExplanation(const QString& text, QWidget* parent);
