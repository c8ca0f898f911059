#include "window/form/message_boxes.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

#include "language/texts.h"

namespace lumira {

QString box_text(std::string_view message)
{
    QString s = QString::fromUtf8(message.data(), qsizetype(message.size()));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

void make_room_for_title(QMessageBox& box)
{
    // The title bar's font is the window manager's, often bold and larger: a quarter more than
    // the box's own, and room for an icon and three buttons. QMessageBox ignores a minimum
    // width, but not a spacer in its grid.
    constexpr int title_bar_room = 160;
    const int width = QFontMetrics(box.font()).horizontalAdvance(box.windowTitle()) * 5 / 4 + title_bar_room;
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
}

void QtMessageBoxes::show(QWidget* parent, BoxIcon icon, const QString& title, const QString& text)
{
    QMessageBox box(icon == BoxIcon::error ? QMessageBox::Critical : QMessageBox::Information, title,
                    text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);  // a typed "<b>" is shown as typed
    box.button(QMessageBox::Ok)->setText(QString::fromUtf8(texts::box_ok.data(), qsizetype(texts::box_ok.size())));
    make_room_for_title(box);
    box.exec();
}

bool MessageBoxes::ask(QWidget*, const QString&, const QString&, const QString&, const QString&) { return false; }

bool QtMessageBoxes::ask(QWidget* parent, const QString& title, const QString& question, const QString& yes,
                         const QString& no)
{
    QMessageBox box(QMessageBox::Question, title, question, QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    QPushButton* answer_yes = box.addButton(yes, QMessageBox::AcceptRole);
    QPushButton* answer_no = box.addButton(no, QMessageBox::RejectRole);
    box.setDefaultButton(answer_no);  // Enter keeps the file
    box.exec();
    return box.clickedButton() == answer_yes;
}

}  // namespace lumira
