#include "fiscal/telas/frmSintegra.h"

#include "common/globais.h"
#include "common/rodape.h"
#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "fiscal/telas/apoio_telas_fiscais.h"
#include "platform/db/erro.h"
#include "platform/ui/controles.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/progresso.h"
#include "platform/ui/servicos.h"
#include "platform/ui/teclado.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

using namespace fiscal::telas;

namespace {

QCheckBox* marcaSintegra(QWidget* pai, const char* nome, const QString& texto, bool marcada)
{
    auto* c = new QCheckBox(texto, pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setChecked(marcada);
    return c;
}

QRadioButton* opcaoSintegra(QWidget* pai, const char* nome, const QString& texto)
{
    auto* o = new QRadioButton(texto, pai);
    o->setObjectName(QString::fromLatin1(nome));
    return o;
}

} // namespace

frmSintegra::frmSintegra(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmSintegra"));
    setWindowTitle(QStringLiteral("Geração do Arquivo Sintegra"));
    auto* l = new QVBoxLayout(this);

    auto* topo = new QHBoxLayout;
    lblDataInicial = new QLabel(QStringLiteral("Período de"), this);
    lblDataInicial->setObjectName(QStringLiteral("lblDataInicial"));
    txtDataInicial = caixaDataFiscal(this, "txtDataInicial");
    lblDataFinal = new QLabel(QStringLiteral("até"), this);
    lblDataFinal->setObjectName(QStringLiteral("lblDataFinal"));
    txtDataFinal = caixaDataFiscal(this, "txtDataFinal");
    fraFinalidade = new QGroupBox(QStringLiteral("Finalidade"), this);
    fraFinalidade->setObjectName(QStringLiteral("fraFinalidade"));
    cmbFinalidade = new ui::Combo(fraFinalidade, false);
    cmbFinalidade->setObjectName(QStringLiteral("cmbFinalidade"));
    (new QHBoxLayout(fraFinalidade))->addWidget(cmbFinalidade);
    chkEntrada = marcaSintegra(this, "chkEntrada", QStringLiteral("Entradas"), true);
    chkSaidas = marcaSintegra(this, "chkSaidas", QStringLiteral("Saídas"), true);
    for (QWidget* w : std::initializer_list<QWidget*>{lblDataInicial, txtDataInicial, lblDataFinal, txtDataFinal,
                                                      fraFinalidade, chkEntrada, chkSaidas})
        topo->addWidget(w);
    topo->addStretch();
    l->addLayout(topo);

    auto* tipos = new QGroupBox(QStringLiteral("Registros"), this);
    auto* lt = new QGridLayout(tipos);
    chkTipo50 =
        marcaSintegra(tipos, "chkTipo50",
                      QStringLiteral("Tipo 50 - Registro de total de Nota Fiscal modelos 1 e 1-A, Nota Fiscal de "
                                     "Produtor, modelo 4 ;"),
                      true);
    chkTipo51 = marcaSintegra(tipos, "chkTipo51",
                              QStringLiteral(
                                  "Tipo 51 - Registro de total de Nota Fiscal modelos 1 e 1 A,  relativamente ao IPI;"),
                              true);
    chkTipo53 = marcaSintegra(tipos, "chkTipo53",
                              QStringLiteral(
                                  "Tipo 53 - Registro de total de documento fiscal, quanto à substituição tributária;"),
                              false);
    chkTipo54 = marcaSintegra(tipos, "chkTipo54",
                              QStringLiteral("Tipo 54 - Registro de Produto (classificação fiscal);"), false);
    chkTipo74 = marcaSintegra(tipos, "chkTipo74", QStringLiteral("Tipo 74 - Registro de Inventário "), false);
    chkExibir = marcaSintegra(tipos, "chkExibir", QStringLiteral("Somente Itens Exibidos nas Saídas"), false);
    lblSaldoInventario = new QLabel(QStringLiteral("Saldo existente em "), tipos);
    lblSaldoInventario->setObjectName(QStringLiteral("lblSaldoInventario"));
    txtDataIventario = caixaDataFiscal(tipos, "txtDataIventario");
    chkTipo75 =
        marcaSintegra(tipos, "chkTipo75", QStringLiteral("Tipo 75 - Registro de Código de Produto e Serviço;"), false);
    chkTipo60 = marcaSintegra(tipos, "chkTipo60",
                              QStringLiteral("Tipo 60 - Registro destinado a informar as operações e prestações "
                                             "realizadas emissor de cupom fiscal ;"),
                              false);
    Check1 =
        marcaSintegra(tipos, "Check1",
                      QStringLiteral(
                          "Tipo 61 - Registro dos documentos fiscais, quando não emitidos emissor de cupom fiscal;"),
                      false);
    chkTipo90 =
        marcaSintegra(tipos, "chkTipo90", QStringLiteral("Tipo 90 - Registro de totalização do arquivo;"), false);
    chkTipo60->setEnabled(false);
    Check1->setEnabled(false);
    chkTipo90->setTristate(true);
    chkTipo90->setCheckState(Qt::PartiallyChecked);
    chkTipo90->setEnabled(false);
    int linha = 0;
    for (QCheckBox* c : {chkTipo50, chkTipo51, chkTipo53, chkTipo54}) lt->addWidget(c, linha++, 0, 1, 4);
    lt->addWidget(chkTipo74, linha, 0);
    lt->addWidget(chkExibir, linha, 1);
    lt->addWidget(lblSaldoInventario, linha, 2);
    lt->addWidget(txtDataIventario, linha++, 3);
    for (QCheckBox* c : {chkTipo75, chkTipo60, Check1, chkTipo90}) lt->addWidget(c, linha++, 0, 1, 4);
    l->addWidget(tipos);

    auto* meio = new QHBoxLayout;
    auto* fraTipoGeracao = new QGroupBox(QStringLiteral("Tipo de Geração"), this);
    fraTipoGeracao->setObjectName(QStringLiteral("fraTipoGeracao"));
    auto* lg = new QGridLayout(fraTipoGeracao);
    optTodosEstados = opcaoSintegra(fraTipoGeracao, "optTodosEstados", QStringLiteral("Todos Estados"));
    optUmEstado = opcaoSintegra(fraTipoGeracao, "optUmEstado", QStringLiteral("Apenas um Estado"));
    lblEstado = new QLabel(QStringLiteral("Estado/UF"), fraTipoGeracao);
    lblEstado->setObjectName(QStringLiteral("lblEstado"));
    cmbEstado = new ui::Combo(fraTipoGeracao);
    cmbEstado->setObjectName(QStringLiteral("cmbEstado"));
    lg->addWidget(optTodosEstados, 0, 0);
    lg->addWidget(optUmEstado, 0, 1);
    lg->addWidget(lblEstado, 1, 0);
    lg->addWidget(cmbEstado, 1, 1);
    auto* fraOperacao = new QGroupBox(QStringLiteral("Operação"), this);
    fraOperacao->setObjectName(QStringLiteral("fraOperacao"));
    auto* lo = new QVBoxLayout(fraOperacao);
    optTotalidade =
        opcaoSintegra(fraOperacao, "optTotalidade", QStringLiteral("Totalidade das operações do informante"));
    optInterST = opcaoSintegra(fraOperacao, "optInterST",
                               QStringLiteral("Interestaduais somente operações sujeitas ao regime de Substituição "
                                              "Tributária"));
    optInterTodasST = opcaoSintegra(fraOperacao, "optInterTodasST",
                                    QStringLiteral("Interestaduais - Operações com ou sem Substituição Tributária"));
    for (QRadioButton* o : {optTotalidade, optInterST, optInterTodasST}) lo->addWidget(o);
    optTodosEstados->setChecked(true);
    optTotalidade->setChecked(true);
    meio->addWidget(fraTipoGeracao);
    meio->addWidget(fraOperacao, 1);
    l->addLayout(meio);

    lblPasta = new QLabel(QStringLiteral("Pasta"), this);
    lblPasta->setObjectName(QStringLiteral("lblPasta"));

    fraProgresso = new QGroupBox(this);
    fraProgresso->setObjectName(QStringLiteral("fraProgresso"));
    auto* lp = new QVBoxLayout(fraProgresso);
    lblProgresso = new QLabel(fraProgresso);
    lblProgresso->setObjectName(QStringLiteral("lblProgresso"));
    prgProgresso = new QProgressBar(fraProgresso);
    prgProgresso->setObjectName(QStringLiteral("prgProgresso"));
    lp->addWidget(lblProgresso);
    lp->addWidget(prgProgresso);

    auto* botoes = new QHBoxLayout;
    botoes->addWidget(lblPasta);
    botoes->addWidget(fraProgresso, 1);
    btnExportar = ui::botao("btnExportar", QStringLiteral("&Exportar"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    botoes->addStretch();
    for (QPushButton* b : {btnExportar, btnLimpar, btnSair}) botoes->addWidget(b);
    l->addLayout(botoes);

    connect(btnExportar, &QPushButton::clicked, this, &frmSintegra::btnExportar_Click);
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        txtDataInicial->setFocus();
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
    connect(chkTipo74, &QCheckBox::clicked, this, &frmSintegra::chkTipo74_Click);
    connect(optUmEstado, &QRadioButton::clicked, this, [this] { cmbEstado->setEnabled(true); });
    connect(optTodosEstados, &QRadioButton::clicked, this, [this] {
        cmbEstado->limpar();
        cmbEstado->definirTexto(QString());
        cmbEstado->definirTag(0L);
        cmbEstado->setEnabled(false);
    });
    connect(cmbEstado, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboPesquisa(cmbEstado, lblEstado, QStringLiteral("Estado"), QStringLiteral("EstadoID"),
                              QStringLiteral("Nome"), QString(), false, false);
    });
    connect(cmbEstado, &ui::Combo::clique, this, [this] {
        if (cmbEstado->indice() < 0 || ui::Combo::navegandoComSetas()) return;
        cmbEstado->definirTag(cmbEstado->dadoSelecionado());
    });
    // Typing changes the state: only a choice from the list puts its id back.
    connect(cmbEstado, &QComboBox::editTextChanged, this, [this] {
        if (cmbEstado->indice() < 0 || cmbEstado->texto() != cmbEstado->textoItem(cmbEstado->indice()))
            cmbEstado->definirTag(0L);
    });
}

void frmSintegra::aoCarregar()
{
    gfCentralizarFormulario(this);
    MontarComboFinalidade();
    msLimpar();
}

void frmSintegra::MontarComboFinalidade()
{
    cmbFinalidade->limpar();
    cmbFinalidade->adicionarItem(QStringLiteral("Normal"), 1);
    cmbFinalidade->adicionarItem(QStringLiteral("Retificação Total"), 2);
    cmbFinalidade->adicionarItem(QStringLiteral("Retificação Aditivada"), 3);
    cmbFinalidade->adicionarItem(QStringLiteral("Desfazimento"), 5);
}

void frmSintegra::msLimpar()
{
    fraProgresso->setVisible(false);
    mostrarDataFiscal(txtDataInicial, gdtDataTrabalho.addMonths(-1));
    mostrarDataFiscal(txtDataFinal, gdtDataTrabalho);
    cmbEstado->setEnabled(false);
    cmbFinalidade->definirIndice(0);
    chkTipo74->setChecked(false);
    chkExibir->setEnabled(false);
    txtDataIventario->setEnabled(false);
    lblSaldoInventario->setEnabled(false);
}

void frmSintegra::chkTipo74_Click()
{
    const bool marcado = chkTipo74->isChecked();
    chkExibir->setEnabled(marcado);
    txtDataIventario->setEnabled(marcado);
    lblSaldoInventario->setEnabled(marcado);
    if (marcado) {
        txtDataIventario->definirTexto(txtDataFinal->texto());
        txtDataIventario->setFocus();
    } else {
        txtDataIventario->definirTexto(QString());
    }
}

bool frmSintegra::mfConsistirDados()
{
    if (!chkEntrada->isChecked() && !chkSaidas->isChecked())
        return gfMarcarFalhaCampo(chkEntrada, chkEntrada, giNivelExperiencia,
                                  QStringLiteral("Tipo de Transação deve ser selecionada."));
    gfMarcarCampoCorreto(chkEntrada);
    if (!gfConsistirCampoData(txtDataInicial, lblDataInicial, giNivelExperiencia)
        || !gfConsistirCampoData(txtDataFinal, lblDataFinal, giNivelExperiencia)
        || !gfConsistirPeriodo(txtDataInicial, txtDataFinal, lblDataInicial, lblDataFinal, giNivelExperiencia))
        return false;
    // A state typed but not chosen from the list has no id to limit the documents by.
    if (optUmEstado->isChecked()
        && (!gfConsistirCampoObrigatorio(cmbEstado, lblEstado, giNivelExperiencia)
            || !gfConsistirCampoPesquisa(cmbEstado, lblEstado, giNivelExperiencia)))
        return false;
    if (chkTipo74->isChecked() && !gfConsistirCampoData(txtDataIventario, lblSaldoInventario, giNivelExperiencia))
        return false;
    return true;
}

fiscal::FiltroSintegra frmSintegra::filtro() const
{
    fiscal::FiltroSintegra f;
    f.unidade = ui::servicos().unidadeAtual();
    f.inicio = dataFiscal(txtDataInicial);
    f.fim = dataFiscal(txtDataFinal);
    f.finalidade = int(cmbFinalidade->dadoSelecionado());
    f.natureza = optInterST->isChecked() ? 1 : optInterTodasST->isChecked() ? 2 : 3;
    f.entradas = chkEntrada->isChecked();
    f.saidas = chkSaidas->isChecked();
    f.tipo50 = chkTipo50->isChecked();
    f.tipo51 = chkTipo51->isChecked();
    f.tipo53 = chkTipo53->isChecked();
    f.tipo54 = chkTipo54->isChecked();
    f.tipo74 = chkTipo74->isChecked();
    f.tipo75 = chkTipo75->isChecked();
    f.somenteExibidos = chkExibir->isChecked();
    f.dataInventario = dataFiscal(txtDataIventario);
    f.estadoID = optUmEstado->isChecked() ? cmbEstado->tag().toLong() : 0;
    return f;
}

void frmSintegra::btnExportar_Click()
{
    ui::CursorOcupado cursor;
    if (!mfConsistirDados()) return;
    const QString pasta = escolherPastaFiscal();
    if (pasta.isEmpty()) {
        lblPasta->setText(QString());
        return;
    }
    if (!perguntarFiscal(QStringLiteral("Confirma a geração do arquivo sintegra na pasta: ") + pasta
                         + QStringLiteral(" ?")))
        return;
    lblPasta->setText(pasta);
    Exportar(pasta);
}

void frmSintegra::Exportar(const QString& psPasta)
{
    // A firm's month is thousands of documents: the bar is redrawn and the events given a
    // turn at each record type's start and end, and a few times a second between them.
    int tipoAtual = 0;
    ui::ProgressoLimitado limite(QEventLoop::ExcludeUserInputEvents);
    const auto progresso = [&, this](int tipo, int feito, int total) {
        const bool novoTipo = tipo != tipoAtual;
        if (novoTipo) {
            tipoAtual = tipo;
            fraProgresso->setVisible(true);
            lblProgresso->setText(QStringLiteral("Preparando os dados do arquivo tipo %1").arg(tipo));
            prgProgresso->setMaximum(total + 1);
        }
        limite.avancar(
            [&] {
                prgProgresso->setValue(feito);
                if (tipo == 74 || tipo == 75)
                    gfMostrarMensagemRodape(
                        QStringLiteral("Processando %1 de %2 Itens. Aguarde...").arg(feito).arg(total));
            },
            novoTipo || feito >= total);
    };
    comum::Resultado r;
    try {
        r = fiscal::gfGerarSintegra(filtro(), psPasta, progresso);
    } catch (const db::ErroBD& e) {
        // A file another workstation holds past the busy timeout: the run stops, the window stays.
        r = comum::Resultado::falha(e.descricao());
    }
    fraProgresso->setVisible(false);
    gfMostrarMensagemRodape(QString());
    if (!r.ok) {
        avisarFiscal(r.mensagem, ui::Icone::Critico);
        return;
    }
    avisarFiscal(r.mensagem);
}
