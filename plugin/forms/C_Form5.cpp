/*
 * Turns the global form into a resizable, minimizable window with black text and a B_Sair button
 * first on the toolbar. An Esc menu item clicks that button. Form events go to virtual handlers
 * that record the form shown last and move the focus on Enter.
 */
#include "plugin/forms/C_Form5.h"

#include "plugin/U_KELBO.h"

#include <QBoxLayout>

TF_Single_Form5::TF_Single_Form5(QWidget* owner) : TF_Global_Form5(owner)
{
    setObjectName("F_Single_Form5");
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setSizeable(true);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, Qt::black);
    // Replaces the white window text that TF_Global_Form5 sets.
    setPalette(p);
    setKeyPreview(true);

    B_Sair = MakeToolButton(ToolBar1, "B_Sair", QStringLiteral("&Sair"), QStringLiteral("Fechar a tela"));
    SetToolGlyph(B_Sair, "application-exit", QStyle::SP_DialogCloseButton);
    // Index 0 puts B_Sair ahead of the base's Panel_Separator_1.
    ToolBarLayout(ToolBar1)->insertWidget(0, B_Sair);
    B_Sair->onClick = ui::bind(this, &TF_Single_Form5::B_SairClick);

    PopupMenu3 = new ui::PopupMenu(this);
    PopupMenu3->setObjectName("PopupMenu3");
    // Esc goes through Sair1Click to B_Sair, so an override of B_SairClick changes Esc as well.
    Sair1 = PopupMenu3->addItem("Sair1", QStringLiteral("&Sair"), QKeySequence(Qt::Key_Escape),
                                ui::bind(this, &TF_Single_Form5::Sair1Click));
    ui::setPopupMenu(this, PopupMenu3);

    // Bound through virtual members, so a descendant's override is the one that runs.
    onCreate = ui::bind(this, &TF_Single_Form5::FormCreate);
    onDestroy = ui::bind(this, &TF_Single_Form5::FormDestroy);
    onKeyPress = ui::bind(this, &TF_Single_Form5::FormKeyPress);
    onShow = ui::bind(this, &TF_Single_Form5::FormShow);
}

void TF_Single_Form5::B_SairClick(QObject*) { close(); }

void TF_Single_Form5::Sair1Click(QObject*) { B_Sair->click(); }

void TF_Single_Form5::FormCreate(QObject*)
{
    ui::processMessages();
    FormularioCriado = true;
}

void TF_Single_Form5::FormShow(QObject*) { NomeFormularioAtivo = objectName(); }

void TF_Single_Form5::FormDestroy(QObject*) { NomeFormularioAtivo.clear(); }

void TF_Single_Form5::FormKeyPress(QObject*, QChar& key) { EnterNavigation(this, key); }
