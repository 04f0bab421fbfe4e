#include "plugin/forms/C_Print_Form5.h"

#include "platform/lang/Translator.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Glyphs.h"
#include "plugin/forms/C_Global_Form5.h"

#include <QBoxLayout>
#include <QPrintDialog>
#include <QPrinter>

namespace {

const lang::Text kTexts[] = {
    {"TF_Print_Form5", "Caption", {"Relatorio", "Reporte", "Report"}},
    {"B_Visualiza", "Caption", {"&Visualiza", "&Ver", "&View"}},
    {"B_Imprime", "Caption", {"&Imprime", "&Imprime", "&Print"}},
    {"B_Envia", "Caption", {"&Envia", "&Envia", "&Send"}},
    {"B_Sair", "Caption", {"&Sair", "&Salir", "E&xit"}},
    {"B_Visualiza", "Hint", {"Exibir o relatório em vídeo", "Vea el informe en video", "View the report on video"}},
    {"B_Imprime", "Hint", {"Imprimir o relatório", "Imprimir el informe", "Print the report"}},
    {"B_Envia", "Hint", {"Enviar E-mail", "Enviar correo", "Send E-mail"}},
    {"B_Sair", "Hint", {"Fechar a janela", "Cierre la ventana", "Close the window"}},
};

constexpr int kToolGlyphSize = 10;

} // namespace

TF_Print_Form5::TF_Print_Form5(QWidget* owner) : ui::Form(owner)
{
    setObjectName("F_Print_Form5");
    setWindowTitle(QStringLiteral("Relatorio"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setSizeable(false);
    setClientSize(481, 199);
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    QPalette p = palette();
    p.setColor(QPalette::WindowText, Qt::black);
    setPalette(p);
    setKeyPreview(true);
    setCenterOnShow(true);

    const ToolBarStrip s = BuildToolBarStrip(this);
    Panel_ToolBar = s.Panel_ToolBar;
    Bevel_Panel = s.Bevel_Panel;
    Panel_TopToolBar = s.Panel_TopToolBar;
    ToolBar1 = s.ToolBar1;

    B_Visualiza = MakeToolButton(ToolBar1, "B_Visualiza", QStringLiteral("&Visualiza"),
                                 QStringLiteral("Exibir o relatório em vídeo"));
    B_Imprime = MakeToolButton(ToolBar1, "B_Imprime", QStringLiteral("&Imprime"), QStringLiteral("Imprimir o relatório"));
    B_Exportar = MakeToolButton(ToolBar1, "B_Exportar", QStringLiteral("E&xportar"), QStringLiteral("Exportar"));
    B_Envia = MakeToolButton(ToolBar1, "B_Envia", QStringLiteral("&Envia"), QStringLiteral("Enviar E-mail"));
    B_Sair = MakeToolButton(ToolBar1, "B_Sair", QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"));
    ToolButton1 = MakeToolDivider(ToolBar1, "ToolButton1", 8);
    // Glyphs small enough to stand above the caption inside the 26-pixel buttons.
    const struct {
        ui::SpeedButton* button;
        const char* name;
        QStyle::StandardPixmap fallback;
    } glyphs[] = {{B_Visualiza, "document-print-preview", QStyle::SP_FileDialogContentsView},
                  {B_Imprime, "document-print", QStyle::SP_FileDialogDetailedView},
                  {B_Exportar, "document-save-as", QStyle::SP_DialogSaveButton},
                  {B_Envia, "mail-send", QStyle::SP_ArrowForward},
                  {B_Sair, "application-exit", QStyle::SP_DialogCloseButton}};
    for (const auto& g : glyphs) {
        g.button->setGlyph(ui::glyph(g.name, g.fallback));
        g.button->setIconSize(QSize(kToolGlyphSize, kToolGlyphSize));
    }
    B_Exportar->hide();
    B_Envia->hide();
    QBoxLayout* layout = ToolBarLayout(ToolBar1);
    int at = 0;
    for (QWidget* w : {static_cast<QWidget*>(B_Visualiza), static_cast<QWidget*>(B_Imprime),
                       static_cast<QWidget*>(B_Exportar), static_cast<QWidget*>(B_Envia),
                       static_cast<QWidget*>(B_Sair), ToolButton1})
        layout->insertWidget(at++, w);

    siLang_F_Print_Form5 = new lang::Translator(this, QStringLiteral("TF_Print_Form5"), kTexts);
    siLang_F_Print_Form5->setObjectName("siLang_F_Print_Form5");

    onCreate = ui::bind(this, &TF_Print_Form5::FormCreate);
    onKeyPress = ui::bind(this, &TF_Print_Form5::FormKeyPress);
    onShow = ui::bind(this, &TF_Print_Form5::FormShow);
    B_Visualiza->onClick = ui::bind(this, &TF_Print_Form5::B_VisualizaClick);
    B_Imprime->onClick = ui::bind(this, &TF_Print_Form5::B_ImprimeClick);
    B_Sair->onClick = ui::bind(this, &TF_Print_Form5::B_SairClick);
}

TF_Print_Form5::~TF_Print_Form5()
{
    delete m_printDialog;
}

QPrintDialog* TF_Print_Form5::PrintDialog1()
{
    if (!m_printDialog) {
        m_printer = std::make_unique<QPrinter>();
        m_printDialog = new QPrintDialog(m_printer.get(), this);
        m_printDialog->setObjectName("PrintDialog1");
        m_printDialog->setOption(QAbstractPrintDialog::PrintPageRange, true);
    }
    return m_printDialog;
}

void TF_Print_Form5::FormCreate(QObject*)
{
    ui::processMessages();
    EventoVisualizaFilho = B_Visualiza->onClick;
    EventoImprimeFilho = B_Imprime->onClick;
    B_Visualiza->onClick = ui::bind(this, &TF_Print_Form5::ExecutaVisualiza);
    B_Imprime->onClick = ui::bind(this, &TF_Print_Form5::ExecutaImprime);
    BotaoClicado = false;
}

void TF_Print_Form5::FormShow(QObject*) {}

void TF_Print_Form5::FormKeyPress(QObject*, QChar& key) { EnterNavigation(this, key); }

void TF_Print_Form5::B_VisualizaClick(QObject*) {}

void TF_Print_Form5::B_ImprimeClick(QObject*) {}

void TF_Print_Form5::B_SairClick(QObject*) { close(); }

void TF_Print_Form5::ToolButton6Click(QObject*) { close(); }

void TF_Print_Form5::B_ConfiguraClick(QObject*) { PrintDialog1()->exec(); }

void TF_Print_Form5::ExecutaVisualiza(QObject* sender) { Executa(EventoVisualizaFilho, sender); }

void TF_Print_Form5::ExecutaImprime(QObject* sender) { Executa(EventoImprimeFilho, sender); }

// The guard: the field that has the focus runs its exit check first (its
// silent abort stays inside the focus change); a second run while one is
// going on ends silently; the flag is cleared however the handler ends.
void TF_Print_Form5::Executa(const ui::NotifyEvent& handler, QObject* sender)
{
    setActiveControl(nullptr);
    if (BotaoClicado)
        ui::abort();
    struct Running {
        bool& flag;
        explicit Running(bool& f) : flag(f) { flag = true; }
        ~Running() { flag = false; }
    } running(BotaoClicado);
    if (handler)
        handler(sender);
}
