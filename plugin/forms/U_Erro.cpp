#include "plugin/forms/U_Erro.h"

#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "plugin/forms/U_ProcessarContabilizacaoInconsistencia.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QStyle>

TF_Erro* F_Erro = nullptr;

namespace {

const QColor kNavy(0, 0, 128);

// Runs an anonymous block on a query of its own on "Data_Base"; the query goes on every path.
void ExecutaBloco(const QStringList& lines) {
  db::Query q(QStringLiteral("Data_Base"));
  q.setSql(lines.join(QString()));
  q.execSQL();
}

}  // namespace

TF_Erro::TF_Erro(QWidget* owner) : ui::Form(owner) {
  setObjectName(QStringLiteral("F_Erro"));
  setWindowTitle(QStringLiteral("Mensagem"));
  setWindowFlag(Qt::FramelessWindowHint);
  setSizeable(false);
  setClientSize(479, 208);
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::white);
  setPalette(p);

  // The background: a white card with a thin navy frame.
  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setGeometry(0, 0, 479, 208);
  Image1->setStyleSheet(QStringLiteral("QLabel { background: transparent; border: 1px solid #000080; }"));
  Image1->setAttribute(Qt::WA_TransparentForMouseEvents);

  Image2 = new QLabel(this);
  Image2->setObjectName(QStringLiteral("Image2"));
  Image2->setGeometry(87, 10, 53, 57);  // above the left end of the message
  Image2->setAlignment(Qt::AlignCenter);
  Image2->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(48, 48));

  Memo1 = new ui::Memo(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setReadOnly(true);
  Memo1->setFrameShape(QFrame::NoFrame);
  Memo1->setGeometry(87, 70, 305, 90);
  QPalette mp = Memo1->palette();
  mp.setColor(QPalette::Text, kNavy);
  mp.setColor(QPalette::Base, Qt::white);
  Memo1->setPalette(mp);

  SpeedButton1 = new ui::SpeedButton(this, QStringLiteral("SpeedButton1"), QStringLiteral("&OK"), {});
  SpeedButton1->setGeometry(190, 172, 100, 25);
  SpeedButton1->setToolButtonStyle(Qt::ToolButtonTextOnly);
  SpeedButton1->setCursor(Qt::PointingHandCursor);
  SpeedButton1->onClick = ui::bind(this, &TF_Erro::SpeedButton1Click);

  PopupMenu1 = new ui::PopupMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  Copiarinformaestcnicas1 =
      PopupMenu1->addItem(QStringLiteral("Copiarinformaestcnicas1"), QStringLiteral("Copiar informações técnicas"),
                          {}, ui::bind(this, &TF_Erro::Copiarinformaestcnicas1Click));
  Fechar1 = PopupMenu1->addItem(QStringLiteral("Fechar1"), QStringLiteral("Fechar"), QKeySequence(Qt::Key_Return),
                                ui::bind(this, &TF_Erro::SpeedButton1Click));
  ui::setPopupMenu(Memo1, PopupMenu1);

  Memo1->setFocus();
  centerOnScreen();
}

void TF_Erro::Translate(QObject*, const std::exception& E) {
  const QString message = QString::fromUtf8(E.what());
  if (message.contains(QLatin1String("CTB_ONLINE"), Qt::CaseSensitive)) {
    ListaInconsistencias();
    return;
  }
  // A failure while the dialog is already up (from a window under it) goes to the standard box:
  // the dialog cannot be shown twice and the message it shows is not overwritten.
  if (inModalLoop()) {
    ui::showErrorBox(message);
    return;
  }
  sMensagemTecnica = message;
  {
    db::Query q(QStringLiteral("Data_Base"));
    q.setSql(QStringLiteral("select kelbo.pkg_erro.mensagem_erro(:1) mensagem from dual"));
    q.paramByName(QStringLiteral("1")).setString(message);
    q.open();
    Memo1->setPlainText(q.fieldByName(QStringLiteral("mensagem")).asString());
  }
  Memo1->setFocus();
  showModal();
}

// Records the inconsistencies of the failed posting, lists them when there are any and clears
// them again, also when listing them failed (that failure then leaves here, after the clearing).
void TF_Erro::ListaInconsistencias() {
  ExecutaBloco({QStringLiteral("BEGIN"), QStringLiteral("  KELBO_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;"),
                QStringLiteral("END;")});
  std::exception_ptr failure;
  TF_ProcessarContabilizacaoInconsistencia* form = nullptr;
  try {
    form = ui::Application::instance().createForm<TF_ProcessarContabilizacaoInconsistencia>();
    F_ProcessarContabilizacaoInconsistencia = form;
    form->Q_Inconsistencia->close();
    form->AbreInconsistencias();
    if (!form->Q_Inconsistencia->isEmpty()) form->showModal();
  } catch (...) {
    failure = std::current_exception();
  }
  F_ProcessarContabilizacaoInconsistencia = nullptr;
  if (form) form->free();
  try {
    ExecutaBloco({QStringLiteral("BEGIN"), QStringLiteral("  KELBO_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;"),
                  QStringLiteral("  DELETE KELBO_FIS.INCONSISTENCIA_CONTABILIZACAO;"), QStringLiteral("END;")});
  } catch (...) {
    if (!failure) failure = std::current_exception();
  }
  if (failure) std::rethrow_exception(failure);
}

void TF_Erro::SpeedButton1Click(QObject*) { setModalResult(ui::mrOk); }

void TF_Erro::Copiarinformaestcnicas1Click(QObject*) {
  // The memo's text is its lines, each ended by a line break; the list's lines are ended again.
  QString memo = Memo1->toPlainText();
  if (!memo.isEmpty() && !memo.endsWith(QLatin1Char('\n'))) memo += QLatin1Char('\n');
  QString text = QStringLiteral("****** Mensagem Exibida ******\n");
  text += memo + QLatin1Char('\n');
  text += QLatin1Char('\n');
  text += QStringLiteral("****** Mensagem Técnica ******\n");
  text += sMensagemTecnica + QLatin1Char('\n');
  QApplication::clipboard()->setText(text);
}
