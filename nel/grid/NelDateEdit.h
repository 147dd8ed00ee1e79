#pragma once
// One-line date edit (dd/mm/yyyy) with a calendar button at its right end.
// Typing overwrites the character at the caret, the separators stay at
// positions 2 and 5, Backspace and Delete leave blanks, T fills in the date.
#include <QDateTime>
#include <QLineEdit>

class QCalendarWidget;
class QToolButton;

class TNelDateEdit : public QLineEdit {
  Q_OBJECT
  Q_PROPERTY(bool ValidaData READ ValidaData WRITE SetValidaData)
  Q_PROPERTY(QDateTime Date READ Date WRITE SetDate)

 public:
  explicit TNelDateEdit(QWidget* parent = nullptr);
  ~TNelDateEdit() override;

  // The text read as a date (midnight), or now when it is no valid date.
  QDateTime Date() const;
  void SetDate(const QDateTime& valor);
  bool ValidaData() const { return FValidaData; }
  void SetValidaData(bool valor) { FValidaData = valor; }

  // Keeps the text clear of the calendar button.
  void SetEditRect();
  // Never narrower than a whole dd/mm/yyyy beside the button: a layout short
  // of room would otherwise cut the day or the year.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  // The text that stands for "no date" in an edit that was never typed into.
  static QString TextoVazio() { return QStringLiteral("  /  /    "); }
  static bool TextoEmBranco(const QString& texto);

  QToolButton* Botao() const { return oBtn; }
  QCalendarWidget* Calendario() const { return oCalendar; }

  // Applies one typed character with the overwrite rules (Delete arrives as '.').
  void FiltraTecla(QChar tecla);

 protected:
  void keyPressEvent(QKeyEvent* evento) override;
  void focusOutEvent(QFocusEvent* evento) override;
  void mousePressEvent(QMouseEvent* evento) override;
  void hideEvent(QHideEvent* evento) override;
  void resizeEvent(QResizeEvent* evento) override;
  bool eventFilter(QObject* alvo, QEvent* evento) override;

 private:
  void BotaoClick();
  void CalendarioDblClick(QDate data);
  void EscondeCalendario();
  void Sobrescreve(QChar c);
  bool CalendarioTemFoco() const;

  QToolButton* oBtn = nullptr;
  QCalendarWidget* oCalendar = nullptr;
  bool FValidaData = false;
  QDateTime FDate;
  bool FValidando = false;
};
