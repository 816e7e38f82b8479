/*
 * Lists the FCI forms found between two months and lets the user add, change or delete one in a
 * modal editor. The list keeps each form's id in a column of zero width and passes it to the
 * editor through the global glParametro1, where 0 asks for a new form; when the editor closes, the
 * list is rebuilt. In the editor the typed month sets the period labels, and saving reads the
 * period from those labels, so they must match the month by then. The editor's id_ decides between
 * insert and update.
 */
#include "fiscal/telas/frmFCI.h"

#include "common/globais.h"
#include "common/rodape.h"
#include "common/telas/checagens.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "fiscal/telas/apoio_telas_fiscais.h"
#include "fiscal/telas/frmFCIFicha.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/grade.h"
#include "platform/ui/janelas.h"
#include "platform/ui/servicos.h"
#include "platform/ui/teclado.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Background of alternate list rows, beginning with the first form.
const QColor kCinzaFci(0xE0, 0xE0, 0xE0); // 14737632

// Reads a month box as the first day of that month: 03/2024 becomes 01/03/2024. An empty, partial
// or impossible month such as 13/2024 gives an invalid QDate, which is how the checks recognise a
// bad entry.
QDate mesDaCaixaFci(const ui::CaixaMascara* c)
{
    return QDate::fromString(QStringLiteral("01/") + c->texto(), QStringLiteral("dd/MM/yyyy"));
}

ui::CaixaMascara* caixaMascaraFci(QWidget* pai, const char* nome, const QString& mascara)
{
    auto* c = new ui::CaixaMascara(mascara, pai);
    c->setObjectName(QString::fromLatin1(nome));
    ui::selecionarAoFocar(c);
    return c;
}

// Reports a bad field through its red label and the footer, then puts the focus on it. The dialog
// is added only at experience level 1; at other levels the footer carries the text alone.
void avisoRotuloFci(QLabel* rotulo, const QString& texto, QWidget* campo)
{
    rotulo->setStyleSheet(QStringLiteral("color: rgb(244, 0, 1)"));
    gfMostrarMensagemRodape(texto);
    if (giNivelExperiencia == 1) ui::dialogos().mensagem(texto, ui::Botoes::Ok, ui::Icone::Informacao, gsUsuario);
    campo->setFocus();
}

} // namespace

// --- frmFCI ---

frmFCI::frmFCI(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmFCI"));
    setWindowTitle(QStringLiteral("FCI - Ficha de Conteudo de Importação"));
    setToolTip(QStringLiteral("Duplo clique linha para acessar a tela de alteração do formulario/FCI"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral(" Manutenção da Fichas de Conteudo de Importação"), this));
    auto* p = new QHBoxLayout;
    lblDataInicial = ui::rotulo("lblDataInicial", QStringLiteral("Inicial"), this);
    txtDataInicial = caixaMascaraFci(this, "txtDataInicial", QStringLiteral("##/####"));
    lblDataFinal = ui::rotulo("lblDataFinal", QStringLiteral("até"), this);
    txtDataFinal = caixaMascaraFci(this, "txtDataFinal", QStringLiteral("##/####"));
    btnRaioPesquisa = ui::botao("btnRaioPesquisa", QStringLiteral("..."), this);
    p->addWidget(new QLabel(QStringLiteral("Período de Geração:"), this));
    for (QWidget* w :
         std::initializer_list<QWidget*>{lblDataInicial, txtDataInicial, lblDataFinal, txtDataFinal, btnRaioPesquisa})
        p->addWidget(w);
    p->addStretch(1);
    l->addLayout(p);
    grdLista = new ui::Grade(this);
    grdLista->setObjectName(QStringLiteral("grdLista"));
    l->addWidget(grdLista, 1);
    btnPreencher = ui::botao("btnPreencher", QStringLiteral("&Preencher"), this);
    btnFicha = ui::botao("btnFicha", QStringLiteral("&Detalhar"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    l->addLayout(ui::linhaBotoes({btnPreencher, btnFicha, btnLimpar, btnSair}));
    ui::enterPressiona(txtDataInicial, btnRaioPesquisa);
    ui::enterPressiona(txtDataFinal, btnRaioPesquisa);
    // The grid is rebuilt only for a valid period; otherwise the rows already listed stay.
    connect(btnRaioPesquisa, &QPushButton::clicked, this, [this] {
        if (mfConsistirPeriodo()) msMontarGrid();
    });
    // The grid's signals give the row below the header; the matrix counts the header row.
    connect(grdLista, &ui::Grade::celulaClicada, this, [this](int linhaTabela, int) {
        // With one fixed row, a click on table row 0 means matrix row 1. The detail button is
        // enabled only if that row holds a form id.
        btnFicha->setEnabled(formularioDaLinha(linhaTabela + grdLista->linhasFixas()) > 0);
    });
    connect(grdLista, &ui::Grade::celulaClicadaDupla, this,
            [this](int linhaTabela, int) { abrirFormulario(linhaTabela + grdLista->linhasFixas()); });
    connect(btnPreencher, &QPushButton::clicked, this, &frmFCI::btnPreencher_Click);
    connect(btnFicha, &QPushButton::clicked, this, &frmFCI::btnFicha_Click);
    // Clearing puts the default period back in the boxes, so the grid has to be rebuilt to agree
    // with them.
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        msMontarGrid();
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
    resize(1000, 480);
}

// The order matters: msLimpar fills the month boxes from which msMontarGrid takes its range.
void frmFCI::aoCarregar()
{
    gfCentralizarFormulario(this);
    msLimpar();
    msMontarGrid();
}

// The default range runs from the month 120 days before the working date to the month of that
// date. For 15/06/2024 the start falls on 16/02/2024, so the boxes show 02/2024 and 06/2024. The
// grid isn't touched; the callers rebuild it.
void frmFCI::msLimpar()
{
    txtDataInicial->definirTexto(gdtDataTrabalho.addDays(-120).toString(QStringLiteral("MM/yyyy")));
    txtDataFinal->definirTexto(gdtDataTrabalho.toString(QStringLiteral("MM/yyyy")));
}

// Stops at the first problem, so the user gets one message at a time. Both months must be valid
// before they are compared, and equal months pass as a range of one month.
bool frmFCI::mfConsistirPeriodo()
{
    for (auto [caixa, rotulo] : {std::pair{txtDataInicial, lblDataInicial}, std::pair{txtDataFinal, lblDataFinal}})
        if (!mesDaCaixaFci(caixa).isValid()) {
            avisoRotuloFci(rotulo, QStringLiteral("O campo \"") + rotulo->text() + QStringLiteral("\" está inválido."),
                           caixa);
            return false;
        }
    // Compared as dates because as text 12/2023 would sort after 01/2024.
    if (mesDaCaixaFci(txtDataInicial) > mesDaCaixaFci(txtDataFinal)) {
        avisoRotuloFci(lblDataInicial, QStringLiteral("O campo \"Inicial\" deve ser menor ou igual ao campo \"até\"."),
                       txtDataInicial);
        return false;
    }
    return true;
}

// Rebuilds the whole list from the two month boxes. It makes no check of its own; the search
// button runs mfConsistirPeriodo beforehand.
void frmFCI::msMontarGrid()
{
    grdLista->limpar();
    grdLista->definirColunas(6);
    grdLista->definirLinhasFixas(1);
    grdLista->definirSelecaoPorLinha(true);
    // Column 0 has neither width nor title: it carries the form id that formularioDaLinha reads
    // back. Widths and titles go by position, so both arrays need one entry for each of the six
    // columns.
    const int larguras[] = {0, 900, 2000, 1900, 2000, 4900};
    const char* titulos[] = {"",          "Mês/Ano",        " Data/Hora Geração", " Data/Hora Recepção",
                             "Protocolo", "Nome do Arquivo"};
    // Leaves just the header row; the forms are appended below it.
    grdLista->definirLinhas(1);
    for (int c = 0; c < 6; ++c) {
        grdLista->definirLarguraColuna(c, larguras[c]);
        grdLista->definirTextoMatriz(0, c, QString::fromUtf8(titulos[c]));
    }
    const QDate inicio = mesDaCaixaFci(txtDataInicial);
    // The first day of the final month, plus a month, less a day, gives its last day: 02/2024 ends
    // on 29/02/2024. That way the whole final month is in the range.
    const QDate fim = mesDaCaixaFci(txtDataFinal).addMonths(1).addDays(-1);
    const QList<fiscal::FormularioFCI> formularios = fiscal::gfListarFormulariosFCI(inicio, fim);
    for (int i = 0; i < formularios.size(); ++i) {
        const fiscal::FormularioFCI& f = formularios.at(i);
        // Without a valid reception date the cell stays blank, even if a time is stored.
        const QString recepcao = f.dataRecepcao.isValid() ? f.dataRecepcao.toString(QStringLiteral("dd/MM/yyyy"))
                                                                + QStringLiteral(" às ") + f.horaRecepcao
                                                          : QString();
        // The cells go in as one tab-separated text in the order of titulos. The id must come
        // first, since the later lookups read it from column 0.
        const int linha = grdLista->adicionarLinha(QStringList{QString::number(f.id),
                                                               f.dataInicial.toString(QStringLiteral("MM/yyyy")),
                                                               fiscal::gfDataHoraFCI(f.dataGeracao, f.horaGeracao),
                                                               recepcao, f.protocolo, f.nomeArquivo.toUpper()}
                                                       .join(QLatin1Char('\t')));
        // Counts forms, not grid rows, so the first, third and fifth forms are grey wherever the
        // header ends.
        if (i % 2 == 0) grdLista->definirCorFundoLinha(linha, kCinzaFci);
    }
    // Details need a fresh click, because the row chosen earlier may now hold another form or be
    // gone.
    btnFicha->setEnabled(false);
}

// Turns a matrix row, header included, into a form id; the first form is on row 1. The header, a
// row outside the grid or a text that isn't a number gives 0, which the callers take as no form.
long frmFCI::formularioDaLinha(int linha) const
{
    return linha >= 1 && linha < grdLista->linhas() ? grdLista->textoMatriz(linha, 0).toLong() : 0;
}

// Opens the editor on the form of a row and does nothing on a row without one. glParametro1 has to
// be set before the editor is shown, because its aoCarregar picks the id up from there. Rebuilding
// afterwards shows what was changed or deleted, and also disables the detail button until the next
// click.
void frmFCI::abrirFormulario(int linha)
{
    const long id = formularioDaLinha(linha);
    if (id <= 0) return;
    glParametro1 = id;
    ui::formulario<frmFCIPreencher>().mostrarModal();
    msMontarGrid();
    txtDataInicial->setFocus();
}

void frmFCI::btnPreencher_Click()
{
    // Zero leaves the editor blank for a new form; without this line the id of the form opened
    // last would be loaded again.
    glParametro1 = 0;
    ui::formulario<frmFCIPreencher>().mostrarModal();
    msMontarGrid();
    txtDataInicial->setFocus();
}

// Works on the grid's current row. The detail screen gets the id both in glParametro2 and as an
// argument, then the generation date and time from column 2 and the month from column 1, in that
// order. Unlike after the editor, the list isn't rebuilt.
void frmFCI::btnFicha_Click()
{
    const long id = formularioDaLinha(grdLista->linha());
    if (id <= 0) return;
    glParametro2 = id;
    auto& ficha = ui::formulario<frmFCIFicha>();
    ficha.abrirFormulario(id, grdLista->textoMatriz(grdLista->linha(), 2), grdLista->textoMatriz(grdLista->linha(), 1));
    ficha.mostrarModal();
}

// --- frmFCIPreencher ---

frmFCIPreencher::frmFCIPreencher(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmFCIPreencher"));
    setWindowTitle(QStringLiteral("FCI - Preencher Dados"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Manutenção do Formulário de Controle da FCI"), this));
    auto* m = new QHBoxLayout;
    lblMesAno = ui::rotulo("lblMesAno", QStringLiteral("Mês/Ano"), this);
    txtMesAno = caixaMascaraFci(this, "txtMesAno", QStringLiteral("##/####"));
    btnRaioMesAno = ui::botao("btnRaioMesAno", QStringLiteral("..."), this);
    panDataInicial = ui::painel("panDataInicial", this);
    panAte = ui::painel("panAte", this);
    panDataFinal = ui::painel("panDataFinal", this);
    for (QWidget* w : std::initializer_list<QWidget*>{lblMesAno, txtMesAno, btnRaioMesAno,
                                                      new QLabel(QStringLiteral("Período de Apuração: "), this),
                                                      panDataInicial, panAte, panDataFinal})
        m->addWidget(w);
    l->addLayout(m);
    auto* id = new QHBoxLayout;
    panIdFCI = ui::painel("panIdFCI", this, {}, 80);
    panDataGeracao = ui::painel("panDataGeracao", this, {}, 160);
    for (QWidget* w :
         std::initializer_list<QWidget*>{new QLabel(QStringLiteral("ID FCI:"), this), panIdFCI,
                                         new QLabel(QStringLiteral("Data/Hora Geração:"), this), panDataGeracao})
        id->addWidget(w);
    id->addStretch(1);
    l->addLayout(id);
    QGridLayout* g = nullptr;
    l->addWidget(ui::molduraGrade("fraRecepcao",
                                  QStringLiteral("Dados da Recepção/Transmissão do Arquivo ( Sistema Validador )"),
                                  this, g));
    lblProtocolo = ui::rotulo("lblProtocolo", QStringLiteral("Protocolo"), this);
    txtProtocolo = ui::caixa("txtProtocolo", this, 100);
    lblDataRecepcao = ui::rotulo("lblDataRecepcao", QStringLiteral("Data Transmissão"), this);
    txtDataRecepcao = caixaMascaraFci(this, "txtDataRecepcao", QStringLiteral("##/##/####"));
    lblHoraRecepcao = ui::rotulo("lblHoraRecepcao", QStringLiteral("Hora Transmissão"), this);
    txtHoraRecepcao = caixaMascaraFci(this, "txtHoraRecepcao", QStringLiteral("##:##:##"));
    lblNomeArquivo = ui::rotulo("lblNomeArquivo", QStringLiteral("Nome do Arquivo"), this);
    txtNomeArquivo = ui::caixa("txtNomeArquivo", this, 255);
    lblCode = ui::rotulo("lblCode", QStringLiteral("Hash Code"), this);
    txtCode = ui::caixa("txtCode", this, 100);
    // These pairs serve twice: they place the reception fields row by row in the box, and further
    // down they link each field to the save button.
    const QList<QPair<QWidget*, QWidget*>> campos{{lblProtocolo, txtProtocolo},
                                                  {lblDataRecepcao, txtDataRecepcao},
                                                  {lblHoraRecepcao, txtHoraRecepcao},
                                                  {lblNomeArquivo, txtNomeArquivo},
                                                  {lblCode, txtCode}};
    for (int i = 0; i < campos.size(); ++i) {
        g->addWidget(campos[i].first, i, 0);
        g->addWidget(campos[i].second, i, 1);
        ui::selecionarAoFocar(campos[i].second);
    }
    QGridLayout* v = nullptr;
    l->addWidget(ui::molduraGrade("fraVerificacao", QStringLiteral("Dados da Ánalise do Arquivo pela Sefaz"), this, v));
    txtDataVerifi = caixaMascaraFci(this, "txtDataVerifi", QStringLiteral("##/##/####"));
    txtHoraVerif = caixaMascaraFci(this, "txtHoraVerif", QStringLiteral("##:##:##"));
    v->addWidget(new QLabel(QStringLiteral("Data e Hora  da Verificação pela SEFAZ."), this), 0, 0);
    v->addWidget(txtDataVerifi, 0, 1);
    v->addWidget(txtHoraVerif, 0, 2);
    btnGravar = ui::botao("btnGravar", QStringLiteral("&Adicionar"), this);
    btnExcluir = ui::botao("btnExcluir", QStringLiteral("&Excluir"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    l->addLayout(ui::linhaBotoes({btnGravar, btnExcluir, btnSair}));
    for (const auto& [rotulo, campo] : campos) ui::enterPressiona(campo, btnGravar);
    ui::enterPressiona(txtMesAno, btnRaioMesAno);
    connect(btnRaioMesAno, &QPushButton::clicked, this, &frmFCIPreencher::mfConsistirMes);
    // A month typed and left shows its period at once: the save writes the period shown.
    connect(txtMesAno, &QLineEdit::editingFinished, this, [this] {
        // Skipped while the screen is closing, and also when the period already fits the month,
        // since mfConsistirMes would otherwise pull the focus to the protocol for no reason.
        if (!fechando_ && !txtMesAno->vazia() && !periodoDoMesMostrado()) mfConsistirMes();
    });
    connect(btnGravar, &QPushButton::clicked, this, &frmFCIPreencher::btnGravar_Click);
    connect(btnExcluir, &QPushButton::clicked, this, &frmFCIPreencher::btnExcluir_Click);
    connect(btnSair, &QPushButton::clicked, this, [this] {
        // Must come before descarregar: if closing makes the month box finish its edit, the
        // handler above then neither shows a message nor moves the focus.
        fechando_ = true;
        descarregar();
    });
}

// The screen is cleared first, which sets id_ to 0. With glParametro1 at 0 it therefore stays
// ready for an insert; above 0 the stored form is loaded over the blank fields.
void frmFCIPreencher::aoCarregar()
{
    gfCentralizarFormulario(this);
    msLimpar();
    if (glParametro1 > 0) msMontarFCI(glParametro1);
}

// True when the labels show exactly the first and last day of the typed month: 02/2024 needs
// 01/02/2024 and 29/02/2024. Blank labels, an invalid month or a stored period that isn't that
// whole month give false, and the save then has the period worked out again.
bool frmFCIPreencher::periodoDoMesMostrado() const
{
    const QDate inicio = mesDaCaixaFci(txtMesAno);
    return inicio.isValid() && panDataInicial->text() == inicio.toString(QStringLiteral("dd/MM/yyyy"))
           && panDataFinal->text() == inicio.addMonths(1).addDays(-1).toString(QStringLiteral("dd/MM/yyyy"));
}

// Returns the editor to the state of a new form. An id_ of 0 makes the next save an insert,
// outraUnidade_ no longer blocks it, and resetting fechando_ lets the month box be checked again
// after an earlier close.
void frmFCIPreencher::msLimpar()
{
    fechando_ = false;
    id_ = 0;
    outraUnidade_ = false;
    for (QLabel* p : {panIdFCI, panDataGeracao, panDataInicial, panAte, panDataFinal}) p->clear();
    for (QLineEdit* c : {txtProtocolo, txtNomeArquivo, txtCode}) c->clear();
    for (ui::CaixaMascara* c : {txtMesAno, txtDataRecepcao, txtHoraRecepcao, txtDataVerifi, txtHoraVerif})
        c->definirTexto(QString());
    btnExcluir->setEnabled(false);
    btnGravar->setEnabled(true);
    btnGravar->setText(QStringLiteral("&Adicionar"));
}

// Loads a stored form for the current unit. A form of another unit shows only its number, and any
// result other than Lido returns without filling the fields. id_ is set only after a full read, so
// it never names a form that isn't on screen.
void frmFCIPreencher::msMontarFCI(long plID)
{
    fiscal::FormularioFCI f;
    const fiscal::LeituraFormularioFCI r = fiscal::gfLerFormularioFCI(plID, ui::servicos().unidadeAtual(), f);
    if (r == fiscal::LeituraFormularioFCI::OutraUnidade) {
        // Shown as it is stored elsewhere would let a save overwrite it with this screen.
        outraUnidade_ = true;
        // Padded to five digits: form 42 shows as 00042.
        panIdFCI->setText(QStringLiteral("%1").arg(plID, 5, 10, QLatin1Char('0')));
        // Besides the disabled buttons, outraUnidade_ stops btnGravar_Click, and id_, still 0
        // after the clearing, stops btnExcluir_Click.
        btnGravar->setEnabled(false);
        btnExcluir->setEnabled(false);
        ui::dialogos().mensagem(QStringLiteral("Este formulário pertence a outra unidade operacional e só pode ser "
                                               "alterado nela."),
                                ui::Botoes::Ok, ui::Icone::Informacao, gsUsuario);
        return;
    }
    if (r != fiscal::LeituraFormularioFCI::Lido) return;
    id_ = f.id;
    btnGravar->setText(QStringLiteral("&Gravar"));
    panIdFCI->setText(QStringLiteral("%1").arg(f.id, 5, 10, QLatin1Char('0')));
    panDataGeracao->setText(fiscal::gfDataHoraFCI(f.dataGeracao, f.horaGeracao));
    txtMesAno->definirTexto(f.dataInicial.toString(QStringLiteral("MM/yyyy")));
    // The labels take the stored dates as they are, not dates worked out from the month.
    panDataInicial->setText(f.dataInicial.toString(QStringLiteral("dd/MM/yyyy")));
    panAte->setText(QStringLiteral(" à "));
    panDataFinal->setText(f.dataFinal.toString(QStringLiteral("dd/MM/yyyy")));
    txtProtocolo->setText(f.protocolo);
    fiscal::telas::mostrarDataFiscal(txtDataRecepcao, f.dataRecepcao);
    txtHoraRecepcao->definirTexto(f.horaRecepcao);
    txtCode->setText(f.hashCode);
    txtNomeArquivo->setText(f.nomeArquivo);
    fiscal::telas::mostrarDataFiscal(txtDataVerifi, f.dataVerificacao);
    txtHoraVerif->definirTexto(f.horaVerificacao);
    // Deleting is offered only while the form has no reception date.
    btnExcluir->setEnabled(!f.dataRecepcao.isValid());
}

// Checks the typed month and derives the period labels from it: 02/2024 shows 01/02/2024 to
// 29/02/2024. On failure it returns false and leaves the labels as they were, so a period shown
// earlier may still belong to another month; periodoDoMesMostrado detects that.
bool frmFCIPreencher::mfConsistirMes()
{
    if (!gfConsistirCampoObrigatorio(txtMesAno, lblMesAno, giNivelExperiencia)) return false;
    const QDate inicio = mesDaCaixaFci(txtMesAno);
    if (!inicio.isValid()) {
        lblMesAno->setStyleSheet(QStringLiteral("color: rgb(244, 0, 1)"));
        ui::dialogos().mensagem(QStringLiteral("O campo ") + lblMesAno->text() + QStringLiteral(" é inválido."),
                                ui::Botoes::Ok, ui::Icone::Informacao, gsUsuario);
        QApplication::beep();
        txtMesAno->setFocus();
        return false;
    }
    lblMesAno->setStyleSheet(QString());
    txtMesAno->definirTexto(inicio.toString(QStringLiteral("MM/yyyy")));
    panDataInicial->setText(inicio.toString(QStringLiteral("dd/MM/yyyy")));
    panAte->setText(QStringLiteral(" à "));
    panDataFinal->setText(inicio.addMonths(1).addDays(-1).toString(QStringLiteral("dd/MM/yyyy")));
    if (!fechando_) txtProtocolo->setFocus();
    return true;
}

// The month is required, while the reception data goes all or nothing. With protocol, date, time,
// file name and hash all blank the form can be saved; once one of them is filled, each of the five
// has to pass its check. A protocol alone, for instance, stops at the date.
bool frmFCIPreencher::mfConsistirCampos()
{
    if (txtMesAno->vazia()) {
        avisoRotuloFci(lblMesAno, QStringLiteral("Mês de apuração precisa ser preenchido."), txtMesAno);
        return false;
    }
    // Saving writes the period from the labels, so a month they don't match is worked out again
    // here before anything is stored.
    if (!periodoDoMesMostrado() && !mfConsistirMes()) return false;
    if (txtProtocolo->text().trimmed().isEmpty() && txtDataRecepcao->vazia() && txtHoraRecepcao->vazia()
        && txtNomeArquivo->text().trimmed().isEmpty() && txtCode->text().trimmed().isEmpty())
        return true;
    if (!gfConsistirCampoObrigatorio(txtProtocolo, lblProtocolo, giNivelExperiencia)) return false;
    if (!gfConsistirCampoData(txtDataRecepcao, lblDataRecepcao, giNivelExperiencia)) return false;
    // Parsing as HH:mm:ss refuses an unfinished time as well as one out of range, such as
    // 25:00:00.
    if (!QTime::fromString(txtHoraRecepcao->texto(), QStringLiteral("HH:mm:ss")).isValid()) {
        avisoRotuloFci(lblHoraRecepcao, QStringLiteral("Hora Invalida"), txtHoraRecepcao);
        return false;
    }
    return gfConsistirCampoObrigatorio(txtCode, lblCode, giNivelExperiencia)
           && gfConsistirCampoObrigatorio(txtNomeArquivo, lblNomeArquivo, giNivelExperiencia);
}

// Gathers the screen into a record for the current unit. The period comes from the labels, not
// from the month box, so mfConsistirCampos has to run first. Blank times become empty strings. The
// generation date and time aren't filled in here.
fiscal::FormularioFCI frmFCIPreencher::lerTela() const
{
    fiscal::FormularioFCI f;
    f.id = id_;
    f.unidade = ui::servicos().unidadeAtual();
    f.dataInicial = QDate::fromString(panDataInicial->text(), QStringLiteral("dd/MM/yyyy"));
    f.dataFinal = QDate::fromString(panDataFinal->text(), QStringLiteral("dd/MM/yyyy"));
    f.protocolo = txtProtocolo->text();
    f.dataRecepcao = fiscal::telas::dataFiscal(txtDataRecepcao);
    f.horaRecepcao = txtHoraRecepcao->vazia() ? QString() : txtHoraRecepcao->texto();
    f.hashCode = txtCode->text();
    f.nomeArquivo = txtNomeArquivo->text();
    f.dataVerificacao = fiscal::telas::dataFiscal(txtDataVerifi);
    f.horaVerificacao = txtHoraVerif->vazia() ? QString() : txtHoraVerif->texto();
    return f;
}

// Goes from cheap checks to the write: unit and fields, then a warning about an existing form for
// the period, then the confirmation. A refusal at any step returns before anything is written,
// with the typed data still on screen.
void frmFCIPreencher::btnGravar_Click()
{
    ui::CursorOcupado cursor;
    // A save means the screen is still in use, so the month check and the focus moves are switched
    // back on.
    fechando_ = false;
    if (outraUnidade_ || !mfConsistirCampos()) return;
    fiscal::FormularioFCI f = lerTela();
    // A second form for the same period is allowed, but only if the user agrees. Declining marks
    // the month in red as the field to change.
    if (fiscal::mfVerificarPeriodoExistente(f.dataInicial, f.dataFinal, id_)
        && !fiscal::telas::perguntarFiscal(QStringLiteral("Foi encontrada um formulario para o mês selecionado. Deseja "
                                                          "criar um novo registro?"))) {
        lblMesAno->setStyleSheet(QStringLiteral("color: rgb(244, 0, 1)"));
        return;
    }
    if (!fiscal::telas::perguntarFiscal(id_ > 0 ? QStringLiteral("Confirma a alteração desta Nova Ficha ?")
                                                : QStringLiteral("Confirma a inclusão desta Nova Ficha ?")))
        return;
    // After an insert, id_ takes the new id, so pressing the button again updates that form
    // instead of adding another. The number and generation time shown are read from f once the
    // insert has succeeded.
    if (id_ > 0) {
        if (!comum::mostrarResultado(fiscal::gfAlterarFormularioFCI(f, permissao()), this)) return;
    } else {
        if (!comum::mostrarResultado(fiscal::gfInserirFormularioFCI(f, permissao()), this)) return;
        id_ = f.id;
        panIdFCI->setText(QStringLiteral("%1").arg(f.id, 6, 10, QLatin1Char('0')));
        panDataGeracao->setText(fiscal::gfDataHoraFCI(f.dataGeracao, f.horaGeracao));
    }
    // The same rule as on loading: once a reception date is saved, deleting is no longer offered.
    btnExcluir->setEnabled(!f.dataRecepcao.isValid());
    btnGravar->setText(QStringLiteral("&Gravar"));
    txtProtocolo->setFocus();
}

// With id_ at 0 nothing is stored yet, so it returns without even asking. After a successful
// deletion msLimpar sets id_ back to 0, so a later save inserts a new form rather than updating
// the deleted one. If the deletion fails, the form stays on screen.
void frmFCIPreencher::btnExcluir_Click()
{
    ui::CursorOcupado cursor;
    if (id_ <= 0 || !fiscal::telas::perguntarFiscal(QStringLiteral("Confirma a exclusão ?"))) return;
    if (!comum::mostrarResultado(fiscal::gfExcluirFormularioFCI(id_, ui::servicos().unidadeAtual(), permissao()), this))
        return;
    msLimpar();
    txtProtocolo->setFocus();
}
