// TF_Single_Form5: a toolbar form with B_Sair, Esc through its context menu
// (PopupMenu3), Enter navigation and the record of the form last shown.
// A descendant replaces a handler by overriding it; its FormCreate and
// FormShow call these first.
#pragma once

#include "plugin/forms/C_Global_Form5.h"

class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget* owner = nullptr);

    ui::SpeedButton* B_Sair;
    ui::PopupMenu* PopupMenu3;
    ui::MenuItem* Sair1;

    virtual void B_SairClick(QObject* sender);
    virtual void Sair1Click(QObject* sender);
    virtual void FormCreate(QObject* sender);
    virtual void FormShow(QObject* sender);
    virtual void FormDestroy(QObject* sender);
    virtual void FormKeyPress(QObject* sender, QChar& key);
};
