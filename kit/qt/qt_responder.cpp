#include "kit/qt/qt_responder.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

#include <string_view>
#include <vector>

#include "kit/gui/records.h"

namespace kit::qt {
namespace {

using kit::gui::BoxAnswer;
using kit::gui::BoxKind;
using kit::gui::BoxRequest;

QString utf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// "|" separates the lines of a box text.
QString box_text(const std::string& text) { return utf8(text).replace(QLatin1Char('|'), QLatin1Char('\n')); }

// Boxes belong over what the user works in: a dialog in front, or the window.
QWidget* box_parent() {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  return QApplication::activeWindow();
}

QMessageBox::Icon icon_of(const BoxRequest& request) {
  if (request.kind == BoxKind::error) return QMessageBox::Critical;
  if (request.kind == BoxKind::info) return QMessageBox::Information;
  switch (request.icon) {
    case icon_stop: return QMessageBox::Critical;
    case icon_information: return QMessageBox::Information;
    case icon_warning: return QMessageBox::Warning;
    case icon_question: return QMessageBox::Question;
    default: return QMessageBox::NoIcon;
  }
}

struct BoxButton {
  QMessageBox::StandardButton button;
  std::int32_t answer;
};

// The buttons in the kit's order: the first is the default, the last the one
// Escape gives.
std::vector<BoxButton> buttons_of(const BoxRequest& request) {
  if (request.kind == BoxKind::message) {
    if (request.buttons == buttons_ok_cancel)
      return {{QMessageBox::Ok, answer_ok}, {QMessageBox::Cancel, answer_cancel}};
    if (request.buttons == buttons_yes_no) return {{QMessageBox::Yes, answer_yes}, {QMessageBox::No, answer_no}};
  }
  return {{QMessageBox::Ok, answer_ok}};
}

BoxAnswer message_box(const BoxRequest& request) {
  QMessageBox box(icon_of(request), utf8(request.title), box_text(request.text), QMessageBox::NoButton,
                  box_parent());
  box.setTextFormat(Qt::PlainText);  // a text with "<" is no markup
  const std::int32_t default_code = kit::gui::default_answer(request).code;
  std::vector<std::pair<QAbstractButton*, std::int32_t>> answers;
  for (const BoxButton& b : buttons_of(request)) {
    QPushButton* button = box.addButton(b.button);
    answers.emplace_back(button, b.answer);
    if (b.answer == default_code) box.setDefaultButton(button);
  }
  box.setEscapeButton(answers.back().first);
  box.exec();
  BoxAnswer answer;
  answer.code = answers.back().second;  // closed another way: as with Escape
  for (const auto& [button, code] : answers)
    if (box.clickedButton() == button) answer.code = code;
  return answer;
}

// The kit's filter, pairs of pattern and description joined by "|" ("*.qvd|
// Aufgaben", a lone pattern, or a description that names the pattern
// already), as Qt name filters: "Aufgaben (*.qvd)".
QStringList name_filters(const std::string& filter) {
  const QStringList parts = utf8(filter).split(QLatin1Char('|'));
  QStringList filters;
  for (qsizetype i = 0; i < parts.size(); i += 2) {
    const QString patterns = parts[i].trimmed().replace(QLatin1Char(';'), QLatin1Char(' ')).simplified();
    if (patterns.isEmpty()) continue;
    const QString description = i + 1 < parts.size() ? parts[i + 1].trimmed() : QString();
    const QString shown = QLatin1Char('(') + patterns + QLatin1Char(')');
    // Qt filters by the last parentheses, so the kit's patterns go last
    // unless the description ends with them already.
    if (description.isEmpty())
      filters << patterns;
    else if (description.endsWith(shown))
      filters << description;
    else
      filters << description + QLatin1Char(' ') + shown;
  }
  return filters;
}

BoxAnswer file_browser(const BoxRequest& request) {
  QFileDialog dialog(box_parent(), utf8(request.title));
  // Qt's own dialog looks and behaves the same on every platform, also
  // without a desktop behind it.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  // The program asks itself before it replaces a file.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  const bool write = request.mode == browse_file_to_write;
  dialog.setAcceptMode(write ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(write ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (const QStringList filters = name_filters(request.filter); !filters.isEmpty()) dialog.setNameFilters(filters);
  if (const QString folder = utf8(request.folder); !folder.isEmpty() && QFileInfo(folder).isDir())
    dialog.setDirectory(folder);
  if (!request.file_name.empty()) dialog.selectFile(utf8(request.file_name));
  BoxAnswer answer;
  if (dialog.exec() != QDialog::Accepted) return answer;
  const QStringList chosen = dialog.selectedFiles();
  if (!chosen.isEmpty()) answer.path = QFileInfo(chosen.first()).absoluteFilePath().toStdString();
  return answer;
}

}  // namespace

BoxAnswer QtResponder::respond(const BoxRequest& request) {
  return request.kind == BoxKind::file_browser ? file_browser(request) : message_box(request);
}

}  // namespace kit::qt
