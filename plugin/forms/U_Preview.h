// TF_Preview: shows a report on screen one page at a time, with paging, zoom, printing and
// keyboard scrolling around the report engine's viewer.
//
//   F_Preview = new TF_Preview(this);     // owned by the caller
//   F_Preview->Execute(&ppRelatorio);     // report prepared: device "Screen", data open
//   delete F_Preview;                     // the caller releases it
//
// The report runs when the page-number field gets the focus for the first time in a showing
// (as the window opens); each showing runs it again.
#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

class QComboBox;
class QLabel;
class TNumEdit;

namespace report {
class Report;
class Viewer;
}  // namespace report

class TF_Preview : public ui::Form {
  Q_OBJECT
 public:
  explicit TF_Preview(QWidget* owner = nullptr);

  // Assigns the report to the viewer and shows the window modally; returns when it closes.
  void Execute(report::Report* Report);

  ui::Panel* ToolBar1;
  ui::SpeedButton* B_Sair;
  ui::SpeedButton* B_Imprime;
  QFrame* ToolButton7;
  QWidget* Panel4;
  QFrame* Panel2;
  QLabel* Label2;
  ui::SpeedButton* SpeedButton3;
  ui::SpeedButton* SpeedButton4;
  TNumEdit* NumEdit1;
  ui::SpeedButton* SpeedButton5;
  ui::SpeedButton* SpeedButton6;
  QFrame* Panel3;
  QLabel* Label3;
  QComboBox* ZoomComboBox1;
  report::Viewer* ppViewer1;
  ui::Panel* Panel1;
  QLabel* L_Status;
  ui::PopupMenu* PopupMenu1;
  ui::MenuItem* Imprime1;
  ui::MenuItem* Irparapgina1;
  ui::MenuItem* Zoom1;
  ui::MenuItem* Sair1;

  virtual void FormShow(QObject* Sender);
  virtual void NumEdit1Enter(QObject* Sender);
  virtual void NumEdit1Exit(QObject* Sender);
  virtual void NumEdit1KeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
  virtual void ppViewer1PageChange(QObject* Sender);
  virtual void ppViewer1StatusChange(QObject* Sender);
  virtual void SpeedButton3Click(QObject* Sender);
  virtual void SpeedButton4Click(QObject* Sender);
  virtual void SpeedButton5Click(QObject* Sender);
  virtual void SpeedButton6Click(QObject* Sender);
  virtual void B_ImprimeClick(QObject* Sender);
  virtual void Imprime1Click(QObject* Sender);
  virtual void Irparapgina1Click(QObject* Sender);
  virtual void Zoom1Click(QObject* Sender);
  virtual void ZoomComboBox1Change(QObject* Sender);
  virtual void B_SairClick(QObject* Sender);
  virtual void Sair1Click(QObject* Sender);
  // Published, bound to no control of the window.
  virtual void SpeedButton1Click(QObject* Sender);
  virtual void SpeedButton2Click(QObject* Sender);

  bool executed() const { return Executed; }

 protected:
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void fitPageField();
  // The page-number field shows the viewer's page (once there are pages).
  void showViewerPage();

 private:
  bool Executed = false;
};

extern TF_Preview* F_Preview;
