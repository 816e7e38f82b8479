#include "parties/telas/frmCRMCli.h"

#include "common/consultas.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/telas/abertura.h"
#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "parties/ocorrencias_crm.h"
#include "parties/telas/frmCRM.h"
#include "platform/report/formato.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cores.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/grade.h"
#include "platform/ui/janelas.h"
#include "platform/ui/progresso.h"
#include "platform/ui/tag.h"
#include "platform/ui/teclado.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString ksClassesPessoaCRMCli = QStringLiteral("1,2,3,4,5,6,7,8,9,10");
const QString ksClassesAtendente = QStringLiteral("2,3,9,10,11");
const QColor kCorLinhaImpar(192, 255, 192);

struct Coluna {
    const char* titulo;
    int largura;
    bool centro;
};
const Coluna kColunas[] = {{"", 0, false},
                           {"Número", 800, true},
                           {"Criado em", 1600, true},
                           {"Ocorrência", 1500, true},
                           {"Pessoa", 2940, false},
                           {"Atendente/Usuário", 3290, false},
                           {"Título", 2500, false},
                           {"Ag/Retorno", 1550, true}};

QDate lerDataCRMCli(const ui::CaixaMascara* c) { return QDate::fromString(c->texto(), QStringLiteral("dd/MM/yyyy")); }

// "dd/mm/yyyy - hh:mm"; a missing part stays empty.
QString dataHora(const QString& data, const QString& hora)
{
    return gfFormatarDataMascara(QVariant(data), true) + QStringLiteral(" - ") + gfFormatarHoraMascara(QVariant(hora), true);
}

QString nomeProprio(const QString& s) { return QLatin1Char(' ') + gfFormatarNomeProprio(s); }

} // namespace

frmCRMCli::frmCRMCli(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmCRMCli"));
    setWindowTitle(QStringLiteral("Gerenciador - Central de Relacionamentos"));
    definirPreviaTeclado(true);
    auto* principal = new QVBoxLayout(this);

    fraFiltro = ui::moldura("fraFiltro", QStringLiteral("Filtro"), this);
    auto* filtro = new QWidget(fraFiltro);
    ui::empilharWidget(filtro);
    auto* g = new QGridLayout(filtro);
    g->setContentsMargins(0, 0, 0, 0);
    lblDataInicial = ui::rotulo("lblDataInicial", QStringLiteral("Inicial"), filtro);
    txtDataInicial = new ui::CaixaMascara(QLatin1String(ui::mascara::Data), filtro);
    txtDataInicial->setObjectName(QStringLiteral("txtDataInicial"));
    lblDataFinal = ui::rotulo("lblDataFinal", QStringLiteral("Até"), filtro);
    txtDataFinal = new ui::CaixaMascara(QLatin1String(ui::mascara::Data), filtro);
    txtDataFinal->setObjectName(QStringLiteral("txtDataFinal"));
    lblAtendente = ui::rotulo("lblAtendente", QStringLiteral("Atendente"), filtro);
    cmbAtendente = ui::criar<ui::Combo>("cmbAtendente", filtro);
    btnLimparAtendente = ui::botao("btnLimparAtendente", QStringLiteral("X"), filtro);
    lblPessoa = ui::rotulo("lblPessoa", QStringLiteral("Pessoa"), filtro);
    cmbPessoa = ui::criar<ui::Combo>("cmbPessoa", filtro);
    btnLimparPessoa = ui::botao("btnLimparPessoa", QStringLiteral("X"), filtro);
    bntRaioConsultar = ui::botao("bntRaioConsultar", QStringLiteral("Consultar"), filtro);
    g->addWidget(lblDataInicial, 0, 0);
    g->addWidget(txtDataInicial, 0, 1);
    g->addWidget(lblDataFinal, 0, 2);
    g->addWidget(txtDataFinal, 0, 3);
    g->addWidget(bntRaioConsultar, 0, 5);
    g->addWidget(lblAtendente, 1, 0);
    g->addWidget(cmbAtendente, 1, 1, 1, 3);
    g->addWidget(btnLimparAtendente, 1, 4);
    g->addWidget(lblPessoa, 2, 0);
    g->addWidget(cmbPessoa, 2, 1, 1, 3);
    g->addWidget(btnLimparPessoa, 2, 4);
    g->setColumnStretch(3, 1);
    principal->addWidget(fraFiltro);

    grdOcorrencia = ui::criar<ui::Grade>("grdOcorrencia", this);
    principal->addWidget(grdOcorrencia, 1);
    lblTotal = ui::rotulo("lblTotal", QString(), this);
    principal->addWidget(lblTotal);

    fraProgresso = ui::moldura("fraProgresso", QStringLiteral("Processando. Aguarde.."), this);
    ProgressBar1 = ui::empilhar(ui::criar<QProgressBar>("ProgressBar1", fraProgresso));
    lblProgresso = ui::empilhar(ui::rotulo("lblProgresso", QString(), fraProgresso));
    principal->addWidget(fraProgresso);

    auto* legenda = new QHBoxLayout;
    for (const char* t : {"F2 -  Clientes", "F3 - Produtos", "F5 - Histórico de Vendas", "F6 - Lista de Preços",
                          "F7 - Produtos em Estoque", "F8 - Limite de Crédito Disponivel", "F9 - Pedido de Vendas"})
        legenda->addWidget(new QLabel(QString::fromUtf8(t), this));
    principal->addLayout(legenda);

    auto* botoes = new QHBoxLayout;
    btnRegistrar = ui::botao("btnRegistrar", QStringLiteral("&Registrar"), this);
    btnImprimir = ui::botao("btnImprimir", QStringLiteral("&Imprimir"), this);
    btnExcluir = ui::botao("btnExcluir", QStringLiteral("&Excluir"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    botoes->addStretch();
    for (QPushButton* b : {btnRegistrar, btnImprimir, btnExcluir, btnLimpar, btnSair}) botoes->addWidget(b);
    principal->addLayout(botoes);

    for (QWidget* w : std::initializer_list<QWidget*>{txtDataInicial, txtDataFinal, cmbAtendente}) {
        ui::aoDigitar(w, [this](int& c) { gfAcionarBotao(bntRaioConsultar, c); });
        ui::selecionarAoFocar(w);
    }
    ligarCombo(cmbAtendente, ksClassesAtendente);
    ligarCombo(cmbPessoa, ksClassesPessoaCRMCli);
    ui::aoTeclar(cmbAtendente, [this](int& c, Qt::KeyboardModifiers) {
        if (c == ui::tecla::F5) escolherNoCombo(cmbAtendente);
    });
    connect(btnLimparAtendente, &QPushButton::clicked, this, [this] { limparCombo(cmbAtendente); });
    connect(btnLimparPessoa, &QPushButton::clicked, this, [this] { limparCombo(cmbPessoa); });
    connect(bntRaioConsultar, &QPushButton::clicked, this, &frmCRMCli::consultar);
    connect(grdOcorrencia, &ui::Grade::clique, this, [this] { selecionar(false); });
    connect(grdOcorrencia, &ui::Grade::cliqueDuplo, this, [this] { selecionar(true); });
    connect(btnRegistrar, &QPushButton::clicked, this, [] {
        auto& crm = ui::formulario<frmCRM>();
        crm.mostrar();
        crm.setFocus();
    });
    connect(btnImprimir, &QPushButton::clicked, this, [this] { abrir("frmReOco"); });
    connect(btnExcluir, &QPushButton::clicked, this, &frmCRMCli::excluir);
    connect(btnLimpar, &QPushButton::clicked, this, &frmCRMCli::msLimparLista);
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmCRMCli::aoCarregar()
{
    gfCentralizarFormulario(this);
    msLimparLista();
    mfVerificarPermissao();
}

QString frmCRMCli::ocorrenciaSelecionada() const { return ui::tag(fraFiltro); }

void frmCRMCli::msConfigurarGridLista()
{
    grdOcorrencia->limpar();
    grdOcorrencia->definirColunas(8);
    grdOcorrencia->definirColunasFixas(0);
    grdOcorrencia->definirLinhas(1);
    grdOcorrencia->definirLinhasFixas(1);
    grdOcorrencia->definirSelecaoPorLinha(true);
    for (int c = 0; c < 8; ++c) {
        grdOcorrencia->definirLarguraColuna(c, kColunas[c].largura);
        grdOcorrencia->definirTextoMatriz(0, c, QString::fromUtf8(kColunas[c].titulo));
        if (kColunas[c].centro) grdOcorrencia->definirAlinhamentoCelula(0, c, Qt::AlignCenter);
    }
}

void frmCRMCli::msLimparLista()
{
    ui::definirTag(fraFiltro, QString());
    msConfigurarGridLista();
    txtDataInicial->definirTexto(gdtDataTrabalho.addDays(-14).toString(QStringLiteral("dd/MM/yyyy")));
    txtDataFinal->definirTexto(gdtDataTrabalho.toString(QStringLiteral("dd/MM/yyyy")));
    cmbAtendente->limpar();
    cmbAtendente->definirTag(glUsuarioID);
    cmbAtendente->definirTexto(
        gfFormatarNomeProprio(gfPegarCampoPorID(glUsuarioID, QStringLiteral("Pessoa"), QStringLiteral("Nome"))));
    msMontarGridOcorrencia();
    btnExcluir->setEnabled(false);
    fraProgresso->setVisible(false);
}

// Users see only the occurrences they recorded unless the company lets them see all.
void frmCRMCli::mfVerificarPermissao()
{
    const bool todos = pessoas::gfPermitirTodosCRM();
    cmbAtendente->setEnabled(todos);
    btnLimparAtendente->setEnabled(todos);
    ui::definirCorFundo(cmbAtendente, todos ? ui::corFundo(cmbPessoa) : ui::corFundo(fraFiltro));
}

bool frmCRMCli::mfConsistirFiltro()
{
    const int nivel = giNivelExperiencia;
    return gfConsistirCampoData(txtDataInicial, lblDataInicial, nivel) && gfConsistirCampoData(txtDataFinal, lblDataFinal, nivel) && gfConsistirPeriodo(txtDataInicial, txtDataFinal, lblDataInicial, lblDataFinal, nivel);
}

void frmCRMCli::msMontarGridOcorrencia()
{
    msConfigurarGridLista();
    const QDate inicio = lerDataCRMCli(txtDataInicial), fim = lerDataCRMCli(txtDataFinal);
    QList<pessoas::LinhaOcorrencia> linhas;
    if (inicio.isValid() && fim.isValid()) {
        const pessoas::FiltroCentral f{inicio, fim, cmbAtendente->tag().toLong(), cmbPessoa->tag().toLong()};
        linhas = pessoas::lerOcorrenciasCentral(f, pessoas::visaoCrmAtual());
    }
    const int n = int(linhas.size());
    if (n > 0) {
        grdOcorrencia->definirLinhas(n + 1);
        fraProgresso->setVisible(true);
        ProgressBar1->setRange(0, n);
        ProgressBar1->setValue(0);
        ui::ProgressoLimitado progresso;
        for (int k = 1; k <= n; ++k) {
            const pessoas::LinhaOcorrencia& l = linhas[k - 1];
            const QString celulas[] = {QString::number(l.ocorrenciaID),
                                       report::formatarNumero(l.ocorrenciaID, QStringLiteral("0#####")),
                                       dataHora(l.dataInclusao, l.horaInclusao),
                                       nomeProprio(l.tipo),
                                       nomeProprio(l.pessoa),
                                       nomeProprio(l.atendente),
                                       nomeProprio(l.descricao),
                                       dataHora(l.dataRetorno, l.horaRetorno)};
            for (int c = 0; c < 8; ++c) grdOcorrencia->definirTextoMatriz(k, c, celulas[c]);
            grdOcorrencia->definirCorFundoLinha(k, k % 2 ? kCorLinhaImpar : QColor(Qt::white), 1);
            if (progresso.moverBarra(ProgressBar1, k))
                lblProgresso->setText(QStringLiteral("Processado %1 de %2").arg(k).arg(n));
        }
    }
    lblTotal->setText(QStringLiteral("Total de Registros: ") + report::formatarNumero(n, QStringLiteral("0#######")));
    fraProgresso->setVisible(false);
}

void frmCRMCli::consultar()
{
    if (mfConsistirFiltro()) msMontarGridOcorrencia();
}

void frmCRMCli::ligarCombo(ui::Combo* combo, const QString& psClasses)
{
    // Opening a list empties the grid until a choice is made or a search runs.
    connect(combo, &ui::Combo::abrindoLista, this, [this, combo, psClasses] {
        msConfigurarGridLista();
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboPessoa(combo, nullptr, psClasses, false, false, false);
    });
    connect(combo, &ui::Combo::clique, this, [this, combo] { escolherNoCombo(combo); });
}

void frmCRMCli::escolherNoCombo(ui::Combo* combo)
{
    if (ui::Combo::navegandoComSetas() || combo->indice() < 0) return;
    combo->definirTag(combo->dadoSelecionado());
    if (mfConsistirFiltro()) msMontarGridOcorrencia();
}

void frmCRMCli::limparCombo(ui::Combo* combo)
{
    combo->limpar();
    combo->definirTexto(QString());
    combo->definirTag(QString());
    bntRaioConsultar->click();
}

void frmCRMCli::selecionar(bool abrirOcorrencia)
{
    const int linha = grdOcorrencia->linhaMouse();
    const long id = linha > 0 && linha < grdOcorrencia->linhas() ? grdOcorrencia->textoMatriz(linha, 0).toLong() : 0;
    if (id <= 0) {
        ui::definirTag(fraFiltro, QString());
        btnExcluir->setEnabled(false);
        return;
    }
    ui::definirTag(fraFiltro, id);
    btnExcluir->setEnabled(true);
    if (!abrirOcorrencia) return;
    auto& crm = ui::formulario<frmCRM>();
    crm.msMontarOcorrencia(QString::number(id));
    crm.mostrar();
    crm.setFocus();
}

void frmCRMCli::excluir()
{
    ui::CursorOcupado cursor;
    if (ui::dialogos().mensagem(QStringLiteral("Confirma a exclusão ?"), ui::Botoes::SimNao, ui::Icone::Pergunta,
                                gsUsuario)
        != ui::Resposta::Sim)
        return;
    comum::mostrarResultado(pessoas::excluirOcorrencia(ocorrenciaSelecionada().toLong(), qint16(tag().toInt())), this);
    msMontarGridOcorrencia();
    ui::definirTag(fraFiltro, QString());
    btnExcluir->setEnabled(false);
    if (cmbAtendente->isEnabled()) cmbAtendente->setFocus();
}

void frmCRMCli::abrir(const char* nome, const comum::ParametrosJanela& parametros)
{
    if (ui::Formulario* f = comum::abrirJanela(QString::fromLatin1(nome), parametros)) f->setFocus();
}

void frmCRMCli::aoTeclarFormulario(int& codigo, Qt::KeyboardModifiers)
{
    switch (codigo) {
    case ui::tecla::F2:
        glTelaID = 2;
        abrir("frmcli", {.glParametro1 = 0, .gsParametro1 = QStringLiteral("CAD")});
        break;
    case ui::tecla::F3: abrir("frmprod"); break;
    case ui::tecla::F6:
        gbRetorno = false;
        abrir("frmLisPre", {.gsParametro1 = QStringLiteral("Lista de Preços")});
        gsParametro1.clear();
        break;
    case ui::tecla::F7:
        gbRetorno = false;
        abrir("frmLisEs");
        break;
    case ui::tecla::F8: abrir("frmLimite"); break;
    case ui::tecla::F9:
        if (!ui::janelaRegistrada(QStringLiteral("frmOrcam"))) break;
        glTelaID = 49;
        if (ui::Formulario* f =
                comum::abrirJanela(QStringLiteral("frmOrcam"),
                                   {.glParametro1 = 2,
                                    .glParametro3 = 0,
                                    .gsParametro1 = QStringLiteral("P"),
                                    .gsParametro2 = QStringLiteral("V")},
                                   [](ui::Formulario& f) { f.setWindowTitle(QStringLiteral("Pedido de Vendas")); }))
            f->setFocus();
        break;
    default: return;
    }
    codigo = 0;
}
