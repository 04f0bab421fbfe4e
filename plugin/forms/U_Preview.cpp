/*
 * Shows a prepared report in a window, one page at a time, around the report engine's viewer.
 * Around the viewer sit a tool bar (exit, print, a paging group with a page-number field, a zoom
 * list), a status line and a popup menu. The report is generated the first time the page-number
 * field gets the focus in a showing; FormShow clears the flag that guards this. The field is the
 * keyboard hub: its keys scroll or page the viewer, leaving it goes to the page typed, and the
 * viewer's page changes are written back into it. The event filter keeps the field and the
 * viewer's page in step, and fitPageField widens the field as more pages are generated.
 */
#include "plugin/forms/U_Preview.h"

#include "platform/report/Format.h"
#include "platform/report/Viewer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Glyphs.h"
#include "platform/ui/Language.h"
#include "plugin/forms/NumEdit.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QFont>
#include <QLabel>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <stdexcept>

// Set and released by the caller around Execute.
TF_Preview* F_Preview = nullptr;

namespace {

// Shortcut values: the key code, plus 16384 with Ctrl.
QKeySequence shortCut(int value) {
  // Keeps the low 14 bits as the key. For example, shortCut(16464) keeps 80 and, with the 16384
  // bit set, gives Ctrl with key 80. For shortCut(27) the bit is clear, so it gives Escape.
  const int key = value & 0x3FFF;
  // Only 27 is translated, because Qt's Escape key code is not 27; any other value without Ctrl is
  // used as a Qt::Key as it stands.
  return (value & 16384) ? QKeySequence(QKeyCombination(Qt::ControlModifier, Qt::Key(key)))
                         : QKeySequence(QKeyCombination(Qt::NoModifier, key == 27 ? Qt::Key_Escape : Qt::Key(key)));
}

// A sunken panel placed at its parent's origin with the given size; the caller moves it into
// place.
QFrame* loweredGroup(QWidget* parent, const char* name, int w, int h) {
  auto* f = new QFrame(parent);
  f->setObjectName(QString::fromLatin1(name));
  f->setFrameShape(QFrame::Panel);
  f->setFrameShadow(QFrame::Sunken);
  f->setGeometry(0, 0, w, h);
  return f;
}

// An icon-only 25 by 25 tool button (empty caption) whose text appears only as its hint.
ui::SpeedButton* smallButton(QWidget* parent, const char* name, const char* hint, int x, int y,
                             QStyle::StandardPixmap glyph) {
  auto* b = new ui::SpeedButton(parent, QString::fromLatin1(name), QString(), QString::fromUtf8(hint));
  b->setGeometry(x, y, 25, 25);
  b->setAutoRaise(true);
  b->setGlyph(ui::standardGlyph(glyph));
  return b;
}

// The page-number field as laid out; it widens, and its right-hand neighbours move along, for a
// page number that would not show whole in it.
constexpr int kPageFieldWidth = 34;
// Room kept after the last group of the tool bar.
constexpr int kToolBarEnd = 4;

// percent is read only when setting is Percentage; the page-width and whole-page entries ignore
// it.
struct ZoomItem {
  const char* caption;
  report::ZoomSetting setting;
  int percent;
};
// Entry i is combo item i, since ZoomComboBox1Change indexes this table by the combo's current
// index; the two must keep the same order. Entry 0 is the one FormShow selects.
constexpr ZoomItem kZoomItems[] = {
    {"Largura da Página", report::ZoomSetting::PageWidth, 100},
    {"Página Inteira", report::ZoomSetting::WholePage, 100},
    {"Tamanho Normal", report::ZoomSetting::Percentage, 100},
    {"10%", report::ZoomSetting::Percentage, 10},
    {"25%", report::ZoomSetting::Percentage, 25},
    {"50%", report::ZoomSetting::Percentage, 50},
    {"75%", report::ZoomSetting::Percentage, 75},
    {"100%", report::ZoomSetting::Percentage, 100},
    {"150%", report::ZoomSetting::Percentage, 150},
};

}  // namespace

TF_Preview::TF_Preview(QWidget* owner) : ui::Form(owner) {
  setObjectName(QStringLiteral("F_Preview"));
  setWindowTitle(QStringLiteral("Visualização"));
  setClientSize(979, 692);
  onShow = ui::bind(this, &TF_Preview::FormShow);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  ToolBar1 = new ui::Panel(this);
  ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
  ToolBar1->setFixedHeight(55);
  ToolBar1->setFrameShape(QFrame::NoFrame);
  auto* edge = new QFrame(ToolBar1);  // the tool bar's bottom edge
  edge->setFrameShape(QFrame::HLine);
  edge->setFrameShadow(QFrame::Sunken);
  // 4000 pixels wide, so the line spans the tool bar at any window width.
  edge->setGeometry(0, 53, 4000, 2);

  B_Sair = new ui::SpeedButton(ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"));
  B_Sair->setGeometry(0, 2, 65, 50);
  B_Sair->setAutoRaise(true);
  B_Sair->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  B_Sair->setGlyph(ui::standardGlyph(QStyle::SP_DialogCloseButton));
  B_Imprime = new ui::SpeedButton(ToolBar1, QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                                  QStringLiteral("Imprimir o relatório"));
  B_Imprime->setGeometry(65, 2, 65, 50);
  B_Imprime->setAutoRaise(true);
  B_Imprime->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  B_Imprime->setGlyph(ui::standardGlyph(QStyle::SP_FileDialogDetailedView));
  ToolButton7 = new QFrame(ToolBar1);
  ToolButton7->setObjectName(QStringLiteral("ToolButton7"));
  ToolButton7->setFrameShape(QFrame::VLine);
  ToolButton7->setFrameShadow(QFrame::Sunken);
  ToolButton7->setGeometry(132, 4, 8, 46);

  Panel4 = new QWidget(ToolBar1);
  Panel4->setObjectName(QStringLiteral("Panel4"));
  // The paging group (155) plus a 4-pixel gap plus the zoom group (138), so 297 wide; Panel3 is
  // placed at 159 = 155 + 4. fitPageField widens this by the same amount the field grows.
  Panel4->setGeometry(142, 2, 155 + 138 + 4, 49);

  Panel2 = loweredGroup(Panel4, "Panel2", 155, 49);
  Label2 = new QLabel(QStringLiteral("Paginação"), Panel2);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setGeometry(4, 2, 147, 16);
  Label2->setAlignment(Qt::AlignCenter);
  SpeedButton3 = smallButton(Panel2, "SpeedButton3", "Primeira página", 3, 20, QStyle::SP_MediaSkipBackward);
  SpeedButton4 = smallButton(Panel2, "SpeedButton4", "Página anterior", 28, 20, QStyle::SP_MediaSeekBackward);
  NumEdit1 = new TNumEdit(Panel2);
  NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
  // x 55 sits just past SpeedButton4, which ends at 28 + 25 = 53.
  NumEdit1->setGeometry(55, 20, kPageFieldWidth, 24);
  QFont bold = NumEdit1->font();
  bold.setBold(true);
  bold.setPointSize(10);
  NumEdit1->setFont(bold);
  NumEdit1->setToolTip(QStringLiteral("Ir para a página ..."));
  NumEdit1->SetAlignment(TNumEdit::taCenter);
  NumEdit1->SetDecimals(0);
  NumEdit1->SetShowSeparator(true);
  NumEdit1->SetValue(1);
  NumEdit1->SetAutoScroll(true);
  SpeedButton5 = smallButton(Panel2, "SpeedButton5", "Próxima página", 92, 20, QStyle::SP_MediaSeekForward);
  SpeedButton6 = smallButton(Panel2, "SpeedButton6", "Última página", 117, 20, QStyle::SP_MediaSkipForward);

  Panel3 = loweredGroup(Panel4, "Panel3", 138, 49);
  Panel3->move(159, 0);
  Label3 = new QLabel(QStringLiteral("Zoom"), Panel3);
  Label3->setObjectName(QStringLiteral("Label3"));
  Label3->setGeometry(4, 2, 130, 16);
  Label3->setAlignment(Qt::AlignCenter);
  ZoomComboBox1 = new QComboBox(Panel3);
  ZoomComboBox1->setObjectName(QStringLiteral("ZoomComboBox1"));
  ZoomComboBox1->setGeometry(7, 20, 124, 24);
  ZoomComboBox1->setToolTip(QStringLiteral("Zoom"));
  ZoomComboBox1->setEditable(false);
  // Added in table order so that a combo index maps straight to kZoomItems.
  for (const ZoomItem& z : kZoomItems) ZoomComboBox1->addItem(QString::fromUtf8(z.caption));
  layout->addWidget(ToolBar1);

  ppViewer1 = new report::Viewer(this);
  ppViewer1->setObjectName(QStringLiteral("ppViewer1"));
  ppViewer1->setBackgroundColor(palette().color(QPalette::Dark));  // button shadow
  ppViewer1->setPageColor(palette().color(QPalette::Base));        // a window's colour
  ppViewer1->setDeadSpace(30);
  ppViewer1->setZoomPercentage(100);
  // Starts at page width, matching combo entry 0, which FormShow selects without running the
  // change handler.
  ppViewer1->setZoomSetting(report::ZoomSetting::PageWidth);
  layout->addWidget(ppViewer1, 1);

  Panel1 = new ui::Panel(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFixedHeight(15);
  L_Status = new QLabel(QStringLiteral("..."), Panel1);
  L_Status->setObjectName(QStringLiteral("L_Status"));
  QFont statusFont = L_Status->font();
  statusFont.setBold(true);
  L_Status->setFont(statusFont);
  QPalette pal = L_Status->palette();
  pal.setColor(QPalette::WindowText, Qt::black);
  L_Status->setPalette(pal);
  L_Status->setGeometry(4, 0, 900, 15);
  layout->addWidget(Panel1);

  PopupMenu1 = new ui::PopupMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  // Each item gets its key through shortCut, Ctrl plus a key code for the first three and Escape
  // for Sair.
  Imprime1 = PopupMenu1->addItem(QStringLiteral("Imprime1"), QStringLiteral("Imprime"), shortCut(16464),
                                 ui::bind(this, &TF_Preview::Imprime1Click));
  PopupMenu1->addSeparator()->setObjectName(QStringLiteral("N1"));
  Irparapgina1 = PopupMenu1->addItem(QStringLiteral("Irparapgina1"), QStringLiteral("Ir para página ..."), shortCut(16455),
                                     ui::bind(this, &TF_Preview::Irparapgina1Click));
  Zoom1 = PopupMenu1->addItem(QStringLiteral("Zoom1"), QStringLiteral("Zoom"), shortCut(16474),
                              ui::bind(this, &TF_Preview::Zoom1Click));
  PopupMenu1->addSeparator()->setObjectName(QStringLiteral("N3"));
  Sair1 = PopupMenu1->addItem(QStringLiteral("Sair1"), QStringLiteral("Sair"), shortCut(27),
                              ui::bind(this, &TF_Preview::Sair1Click));
  ui::setPopupMenu(this, PopupMenu1);

  B_Sair->onClick = ui::bind(this, &TF_Preview::B_SairClick);
  B_Imprime->onClick = ui::bind(this, &TF_Preview::B_ImprimeClick);
  SpeedButton3->onClick = ui::bind(this, &TF_Preview::SpeedButton3Click);
  SpeedButton4->onClick = ui::bind(this, &TF_Preview::SpeedButton4Click);
  SpeedButton5->onClick = ui::bind(this, &TF_Preview::SpeedButton5Click);
  SpeedButton6->onClick = ui::bind(this, &TF_Preview::SpeedButton6Click);
  NumEdit1->onEnter = ui::bind(this, &TF_Preview::NumEdit1Enter);
  NumEdit1->onExit = ui::bind(this, &TF_Preview::NumEdit1Exit);
  NumEdit1->onKeyDown = ui::bind(this, &TF_Preview::NumEdit1KeyDown);
  // Each signal runs its handler through the application's run with the emitting widget as the
  // sender. Refitting on every text change keeps a long typed number visible.
  connect(NumEdit1, &QLineEdit::textChanged, this,
          [this] { ui::Application::instance().run(NumEdit1, [this] { fitPageField(); }); });
  connect(ZoomComboBox1, &QComboBox::currentIndexChanged, this,
          [this] { ui::Application::instance().run(ZoomComboBox1, [this] { ZoomComboBox1Change(ZoomComboBox1); }); });
  connect(ppViewer1, &report::Viewer::pageChange, this,
          [this] { ui::Application::instance().run(ppViewer1, [this] { ppViewer1PageChange(ppViewer1); }); });
  connect(ppViewer1, &report::Viewer::statusChange, this,
          [this] { ui::Application::instance().run(ppViewer1, [this] { ppViewer1StatusChange(ppViewer1); }); });

  // The page-number field first in tab order, then the zoom list; nothing else takes the focus.
  // A click elsewhere (the page, the thumbnails, a tool button) leaves the focus in the field, so
  // the field is left by hand there (eventFilter), as it is when the window loses the focus.
  setTabOrder(NumEdit1, ZoomComboBox1);
  // Only the widgets that exist now get the filter, so that presses on them can be seen; NumEdit1
  // gets it separately for its focus-out.
  for (QWidget* w : findChildren<QWidget*>())
    if (w != NumEdit1) w->installEventFilter(this);
  NumEdit1->installEventFilter(this);
  // The focus is already in the field when the window shows, so its first entry in the showing
  // runs NumEdit1Enter, which generates the report.
  NumEdit1->setFocus();
  // Sets the starting minimum width before any report pages exist.
  fitPageField();
  setWindowState(windowState() | Qt::WindowMaximized);
}

// Wide enough for what it shows, typed or drawn unfocused with its separators, and for the last
// page generated so far; the window stays at least as wide as the tool bar that holds it.
void TF_Preview::fitPageField() {
  // The highest page generated so far; its widths, both as plain number text and as fixed text,
  // are among those measured.
  const long double pages = ppViewer1->pageCount();
  const int width = std::max({kPageFieldWidth, NumEdit1->WidthFor(NumEdit1->text()),
                              NumEdit1->WidthFor(NumEdit1->DisplayText()), NumEdit1->WidthFor(NumEdit1->NumberText(pages)),
                              NumEdit1->WidthFor(NumEdit1->FixedText(pages))});
  // For example, a widest text of 40 pixels against the present 34 gives grow 6: SpeedButton5
  // moves from 92 to 98 and Panel3 from 159 to 165. A negative grow shrinks things back, but never
  // below kPageFieldWidth, which is part of the max.
  const int grow = width - NumEdit1->width();
  if (grow != 0) {
    NumEdit1->resize(width, NumEdit1->height());
    SpeedButton5->move(SpeedButton5->x() + grow, SpeedButton5->y());
    SpeedButton6->move(SpeedButton6->x() + grow, SpeedButton6->y());
    Panel2->resize(Panel2->width() + grow, Panel2->height());
    Label2->resize(Label2->width() + grow, Label2->height());
    Panel3->move(Panel3->x() + grow, Panel3->y());
    Panel4->resize(Panel4->width() + grow, Panel4->height());
  }
  // Panel4 starts at x 142 and is 297 wide, so its right edge is 438 and the minimum width is 438
  // + 1 + 4 = 443; after a grow of 6 it is 449.
  setMinimumWidth(Panel4->geometry().right() + 1 + kToolBarEnd);
}

// The report must be on the viewer before showModal, because the showing itself enters the field
// and generates the report.
void TF_Preview::Execute(report::Report* Report) {
  ppViewer1->setReport(Report);
  showModal();
}

void TF_Preview::FormShow(QObject*) {
  // Lets the next entry into the field generate the report again for this showing.
  Executed = false;
  const QSignalBlocker quiet(ZoomComboBox1);  // without its change handler
  // Puts the list back on its first entry; the viewer's zoom is not changed here.
  ZoomComboBox1->setCurrentIndex(0);
}

void TF_Preview::hideEvent(QHideEvent* event) {
  ui::Form::hideEvent(event);
  NumEdit1->resetEntered();  // the next showing enters the field afresh
}

void TF_Preview::NumEdit1Enter(QObject*) {
  // Runs at most once per showing, however often the focus comes back to the field.
  if (!Executed) {
    ppViewer1->printToDevices();
    Executed = true;
  }
}

// Reached by leaving the field, by Return or Enter in it, and by the event filter on a click
// elsewhere.
void TF_Preview::NumEdit1Exit(QObject*) {
  // The value written as text and read back as an integer.
  const QString text = report::formatNumber(double(NumEdit1->Value()), QString());
  bool ok = false;
  // The page number comes from parsing this text as an integer; when that parse fails, the request
  // is refused.
  const int page = text.toInt(&ok);
  if (!ok) {
    // Refused in the interface language; the field goes back to the page on view.
    showViewerPage();
    throw std::runtime_error(ui::say("'%1' não é um número de página válido.", "'%1' no es un número de página válido.",
                                     "'%1' is not a valid page number.")
                                 .arg(text)
                                 .toStdString());
  }
  ppViewer1->gotoPage(page);
  // The viewer may stay on its page (past the end on the last one): the field shows it anyway.
  showViewerPage();
}

// The field is never left showing a number other than the page on view: a mouse press on a part
// of the window that takes no focus goes to the page typed, as leaving the field does (a part that
// takes the focus makes the field's own exit); the window losing the focus (another window, the
// print dialog) gives the field back the page shown, the typing undone.
bool TF_Preview::eventFilter(QObject* watched, QEvent* event) {
  // Only a press on some other widget while the typing field holds the focus.
  if (event->type() == QEvent::MouseButtonPress && watched != NumEdit1 && NumEdit1->hasFocus()) {
    const auto* w = qobject_cast<QWidget*>(watched);
    // Widgets that take click focus are skipped, because focusing them already makes the field run
    // its own exit. Nothing happens before there are pages, or when the field already shows the
    // viewer's page, so an unchanged value never triggers a page jump.
    if (w && !(w->focusPolicy() & Qt::ClickFocus) && ppViewer1->pageCount() > 0 &&
        NumEdit1->Value() != ppViewer1->absolutePageNo())
      ui::Application::instance().run(NumEdit1, [this] { NumEdit1Exit(NumEdit1); });
  } else if (event->type() == QEvent::FocusOut && watched == NumEdit1 &&
             static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason) {
    ui::Application::instance().run(NumEdit1, [this] { showViewerPage(); });
  }
  // The filter never consumes an event itself; every event goes on to the base class.
  return ui::Form::eventFilter(watched, event);
}

void TF_Preview::showViewerPage() {
  // Without pages the field is left as it is, and an equal value is not written again.
  if (ppViewer1->pageCount() > 0 && NumEdit1->Value() != ppViewer1->absolutePageNo())
    NumEdit1->SetValue(ppViewer1->absolutePageNo());
}

void TF_Preview::NumEdit1KeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift) {
  QScrollBar* v = ppViewer1->verticalScrollBar();
  QScrollBar* h = ppViewer1->horizontalScrollBar();
  const int vstep = v->singleStep();
  const int hstep = h->singleStep();
  const int bottom = v->maximum();  // the scroll range minus the client height
  // True only for Ctrl alone; for example, Ctrl+Shift+End counts as plain End and scrolls to the
  // bottom of the page.
  const bool ctrlOnly = (Shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) ==
                        Qt::ControlModifier;
  switch (Key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      NumEdit1Exit(Sender);
      break;
    case Qt::Key_PageUp:
      // At the top of a page, PageUp moves to the prior page and shows its bottom, so reading
      // continues backwards; otherwise it scrolls ten single steps, for example 200 pixels with a
      // step of 20.
      if (v->value() == 0) {
        ppViewer1->priorPage();
        v->setValue(v->maximum());
      } else {
        v->setValue(v->value() - 10 * vstep);
      }
      break;
    case Qt::Key_PageDown:
      // The mirror of PageUp: at the bottom of a page it moves to the next page and shows its top.
      if (v->value() == bottom) {
        ppViewer1->nextPage();
        v->setValue(0);
      } else {
        v->setValue(v->value() + 10 * vstep);
      }
      break;
    case Qt::Key_End:
      if (ctrlOnly) ppViewer1->lastPage();
      else v->setValue(bottom);
      break;
    case Qt::Key_Home:
      if (ctrlOnly) ppViewer1->firstPage();
      else v->setValue(0);
      break;
    case Qt::Key_Left:
      h->setValue(h->value() - hstep);
      break;
    case Qt::Key_Up:
      v->setValue(v->value() - vstep);
      break;
    case Qt::Key_Right:
      h->setValue(h->value() + hstep);
      break;
    case Qt::Key_Down:
      v->setValue(v->value() + vstep);
      break;
    // Any other key is left alone here.
    default:
      break;
  }
}

// Keeps the field on the page the viewer shows, whatever moved it there (buttons, keys, the viewer
// itself).
void TF_Preview::ppViewer1PageChange(QObject*) { NumEdit1->SetValue(ppViewer1->absolutePageNo()); }

void TF_Preview::ppViewer1StatusChange(QObject*) {
  L_Status->setText(ppViewer1->status());
  // As more pages are generated, the highest page number may no longer fit, so the field is
  // refitted.
  fitPageField();  // the status follows the pages generated
}

void TF_Preview::SpeedButton3Click(QObject*) { ppViewer1->firstPage(); }
void TF_Preview::SpeedButton4Click(QObject*) { ppViewer1->priorPage(); }
void TF_Preview::SpeedButton5Click(QObject*) { ppViewer1->nextPage(); }
void TF_Preview::SpeedButton6Click(QObject*) { ppViewer1->lastPage(); }

void TF_Preview::B_ImprimeClick(QObject*) { ppViewer1->print(); }
// The menu item clicks the button so that both take one path.
void TF_Preview::Imprime1Click(QObject*) { B_Imprime->click(); }
// ShortcutFocusReason is passed to setFocus as the focus reason.
void TF_Preview::Irparapgina1Click(QObject*) { NumEdit1->setFocus(Qt::ShortcutFocusReason); }
void TF_Preview::Zoom1Click(QObject*) { ZoomComboBox1->setFocus(Qt::ShortcutFocusReason); }

void TF_Preview::ZoomComboBox1Change(QObject*) {
  const int i = ZoomComboBox1->currentIndex();
  // The range check skips an index of -1, which the combo reports when it has no current item.
  if (i >= 0 && i < int(std::size(kZoomItems))) {
    const ZoomItem& z = kZoomItems[i];
    if (z.setting == report::ZoomSetting::Percentage) ppViewer1->setZoomPercentage(z.percent);
    else ppViewer1->setZoomSetting(z.setting);
  }
  // The focus goes back to the field, so the scrolling keys keep working after a zoom change; the
  // report is not generated again, because Executed is still set.
  NumEdit1->setFocus(Qt::OtherFocusReason);
}

void TF_Preview::B_SairClick(QObject*) { close(); }
// Escape and the menu item take the same path as the button.
void TF_Preview::Sair1Click(QObject*) { B_Sair->click(); }
void TF_Preview::SpeedButton1Click(QObject*) { ppViewer1->print(); }
void TF_Preview::SpeedButton2Click(QObject*) { close(); }
