#include "notas_impressas/telas/frmCanNF.h"

#include "common/consultas.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/telas/abertura.h"
#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "notas_impressas/cancelamento_nota.h"
#include "notas_impressas/emissao_nota.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/servicos.h"
#include "platform/ui/teclado.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace notas;

namespace {

QLabel* painelCancelamento(const char* nome, QWidget* pai, bool valor = true)
{
    return ui::painel(nome, pai, valor ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter, 110);
}

} // namespace

frmCanNF::frmCanNF(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmCanNF"));
    setWindowTitle(QStringLiteral("Cancelamento de Nota Fiscal"));
    auto* principal = new QVBoxLayout(this);
    auto* topo = new QGridLayout;
    lblTipoNF = ui::rotulo("lblTipoNF", QStringLiteral("Tipo de Nota Fiscal"), this);
    cmbTipoNF = ui::lista("cmbTipoNF", this);
    cmbTipoNF->setEditable(false);
    lblTransacao = ui::rotulo("lblTransacao", QStringLiteral("Transação"), this);
    panTransacao = painelCancelamento("panTransacao", this);
    topo->addWidget(lblTipoNF, 0, 0);
    topo->addWidget(cmbTipoNF, 1, 0);
    topo->addWidget(lblTransacao, 0, 1);
    topo->addWidget(panTransacao, 1, 1);
    principal->addLayout(topo);

    QGridLayout* g = nullptr;
    fraDados = ui::molduraGrade("fraDados", QStringLiteral("Dados da Transação"), this, g);
    lblNota = ui::rotulo("lblNota", QStringLiteral("Nota Fiscal"), fraDados);
    txtNota = ui::caixa("txtNota", fraDados, 30);
    bntRaioNota = ui::botao("bntRaioNota", QStringLiteral("..."), fraDados);
    btnBinoculoNumero = ui::botao("btnBinoculoNumero", QStringLiteral("?"), fraDados);
    lblMotivo = ui::rotulo("lblMotivo", QStringLiteral("Motivo"), fraDados);
    cmbMotivo = ui::lista("cmbMotivo", fraDados);
    btnBuscarMotivo = ui::botao("btnBuscarMotivo", QStringLiteral("..."), fraDados);
    g->addWidget(lblNota, 0, 0);
    g->addLayout(ui::linhaCampo({txtNota, bntRaioNota, btnBinoculoNumero}), 0, 1, 1, 3);
    g->addWidget(lblMotivo, 1, 0);
    g->addLayout(ui::linhaCampo({cmbMotivo, btnBuscarMotivo}), 1, 1, 1, 3);

    panData = painelCancelamento("panData", fraDados, false);
    panCliente = painelCancelamento("panCliente", fraDados, false);
    panCNPJ = painelCancelamento("panCNPJ", fraDados, false);
    panVendedor = painelCancelamento("panVendedor", fraDados, false);
    panCPF = painelCancelamento("panCPF", fraDados, false);
    g->addWidget(ui::rotulo("lblData", QStringLiteral("Data"), fraDados), 2, 0);
    g->addWidget(panData, 2, 1);
    g->addWidget(ui::rotulo("lblCliente", QStringLiteral("Cliente"), fraDados), 3, 0);
    g->addWidget(panCliente, 3, 1, 1, 2);
    g->addWidget(panCNPJ, 3, 3);
    g->addWidget(ui::rotulo("lblVendedor", QStringLiteral("Vendedor"), fraDados), 4, 0);
    g->addWidget(panVendedor, 4, 1, 1, 2);
    g->addWidget(panCPF, 4, 3);
    const struct {
        QLabel** painel;
        const char* nome;
        const char* rotulo;
    } valores[] = {
        {&panTotalNota, "panTotalNota", "Total Transação"},  {&panTotalProdutos, "panTotalProdutos", "Total dos Ítens"},
        {&panTotalIPI, "panTotalIPI", "Total do IPI"},       {&panTotalICMS, "panTotalICMS", "Total do ICMS"},
        {&panServicos, "panServicos", "Total dos Serviços"}, {&panISSRetido, "panISSRetido", "Total ISS Retido"},
        {&panISSPagar, "panISSPagar", "Total ISS à Pagar"},  {&panIRRF, "panIRRF", "Retenção IRRF"},
        {&panPis, "panPis", "Pis, Cofins e CSSL"},           {&panINSS, "panINSS", "Total Retenção INSS"},
    };
    int i = 0;
    for (const auto& v : valores) {
        *v.painel = painelCancelamento(v.nome, fraDados);
        auto* r = new QLabel(QString::fromUtf8(v.rotulo), fraDados);
        g->addWidget(r, 5 + i / 2, (i % 2) * 2);
        g->addWidget(*v.painel, 5 + i / 2, (i % 2) * 2 + 1);
        ++i;
    }
    principal->addWidget(fraDados);

    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    principal->addLayout(ui::linhaBotoes({btnGravar, btnLimpar, btnSair}));

    ui::enterPressiona(txtNota, bntRaioNota);
    ui::selecionarAoFocar(txtNota);
    ui::selecionarAoFocar(cmbMotivo);
    connect(bntRaioNota, &QPushButton::clicked, this, [this] {
        const int n = giNivelExperiencia;
        if (gfConsistirCampoObrigatorio(txtNota, lblNota, n) && gfConsistirCampoNumericoOpcional(txtNota, lblNota, n))
            msMontarNotaFiscal();
    });
    connect(btnBinoculoNumero, &QPushButton::clicked, this, [this] { buscarPelaTransacao(); });
    connect(cmbMotivo, &ui::Combo::abrindoLista, this, [this] {
        cmbMotivo->definirTag(QString());
        gfMontarComboPesquisa(cmbMotivo, lblMotivo, QStringLiteral("MotivoAcerto"), QStringLiteral("MotivoAcertoID"),
                              QStringLiteral("Descricao"), {}, false, false);
    });
    connect(cmbMotivo, &ui::Combo::clique, this, [this] { escolherMotivo(); });
    connect(btnBuscarMotivo, &QPushButton::clicked, this,
            [] { comum::abrirJanela(QStringLiteral("frmMotAc"), comum::ParametrosJanela{}); });
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        txtNota->setFocus();
    });
    connect(btnGravar, &QPushButton::clicked, this, [this] { gravar(); });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

qint16 frmCanNF::permissao() const { return qint16(tag().toInt()); }

int frmCanNF::tipoNota() const { return cmbTipoNF->indice() >= 0 ? int(cmbTipoNF->dadoSelecionado()) : 0; }

void frmCanNF::aoCarregar()
{
    gfCentralizarFormulario(this);
    msMontarCombo();
    msLimpar();
}

void frmCanNF::msMontarCombo()
{
    cmbTipoNF->limpar();
    for (const OpcaoTipoNota& o : opcoesTipoNota()) cmbTipoNF->adicionarItem(o.descricao, o.tipoNota);
    if (cmbTipoNF->quantidade() > 0) cmbTipoNF->setCurrentIndex(0);
}

void frmCanNF::msLimpar()
{
    panTransacao->clear();
    txtNota->clear();
    ui::definirTagCampo(txtNota, 0);
    cmbMotivo->limpar();
    cmbMotivo->definirTexto({});
    cmbMotivo->definirTag(QString());
    for (QLabel* p : {panData, panCliente, panCNPJ, panVendedor, panCPF, panTotalNota, panTotalProdutos, panTotalIPI,
                      panTotalICMS, panServicos, panISSRetido, panISSPagar, panIRRF, panPis, panINSS})
        p->clear();
    btnGravar->setEnabled(true);
}

void frmCanNF::msMontarNotaFiscal()
{
    const QString numero = txtNota->text().trimmed();
    const std::optional<NotaCancelamento> n = notas::msMontarNotaFiscal(numero, tipoNota());
    if (!n) {
        txtNota->setFocus();
        lblNota->setStyleSheet(QStringLiteral("color: rgb(244, 1, 0);"));
        ui::servicos().definirTextoRodape(textoNotaInexistente(numero));
        msLimpar();
        return;
    }
    lblNota->setStyleSheet(QString());
    ui::definirTagCampo(txtNota, n->transacaoID);
    panTransacao->setText(QString::number(n->transacaoID));
    if (n->jaCancelada()) {
        if (n->motivoID != 0) {
            gfCarregarComboRegistro(cmbMotivo, lblMotivo, QStringLiteral("MotivoAcerto"),
                                    QStringLiteral("MotivoAcertoID"), QStringLiteral("Descricao"), n->motivoID);
            cmbMotivo->definirTag(n->motivoID);
        }
        btnGravar->setEnabled(false);
    } else {
        btnGravar->setEnabled(true);
    }
    panData->setText(n->data.isValid() ? n->data.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    panCliente->setText(n->cliente);
    panCNPJ->setText(n->cnpjCliente);
    panVendedor->setText(n->vendedor);
    panCPF->setText(n->cpfVendedor);
    const std::pair<QLabel*, double> valores[] = {{panTotalNota, n->totalTransacao},
                                                  {panTotalProdutos, n->totalProdutos},
                                                  {panTotalIPI, n->totalIPI},
                                                  {panTotalICMS, n->totalICMS},
                                                  {panServicos, n->totalServicos},
                                                  {panISSRetido, n->issRetido},
                                                  {panISSPagar, n->issDevido},
                                                  {panIRRF, n->irrfRetido},
                                                  {panPis, n->pisRetido},
                                                  {panINSS, n->inssRetido}};
    for (const auto& [painel, valor] : valores) painel->setText(gfFormatarValor(valor));
}

void frmCanNF::escolherMotivo()
{
    cmbMotivo->definirTag(0L);
    if (ui::Combo::navegandoComSetas() || cmbMotivo->indice() < 0) return;
    const long id = cmbMotivo->dadoSelecionado();
    if (id == -1) {
        const QString t = cmbMotivo->texto();
        ui::dialogos().mensagem(t + QStringLiteral(" deve ser efetuado através da tela \"") + t + u'"', ui::Botoes::Ok,
                                ui::Icone::Informacao, gsUsuario);
        cmbMotivo->limpar();
        cmbMotivo->definirTexto({});
        cmbMotivo->definirTag(QString());
        return;
    }
    cmbMotivo->definirTag(id);
    focusNextChild();
}

// The exits of the kind's sale type; the chosen transaction's invoice number is searched.
void frmCanNF::buscarPelaTransacao()
{
    comum::abrirModal(QStringLiteral("frmCoVen"), {.glParametro1 = 2, .glParametro2 = tipoNota()});
    if (glParametro1 <= 0) return;
    const QString numero = numeroNotaDaTransacao(glParametro1, tipoNota());
    if (numero.isEmpty()) return;
    txtNota->setText(numero);
    msMontarNotaFiscal();
}

bool frmCanNF::mfConsistir()
{
    const int n = giNivelExperiencia;
    return gfConsistirCampoObrigatorio(txtNota, lblNota, n) && gfConsistirCampoNumericoOpcional(txtNota, lblNota, n)
           && gfConsistirCampoLista(cmbTipoNF, lblTipoNF, n)
           && gfConsistirCampoPesquisa(cmbMotivo, lblMotivo, n, btnBuscarMotivo);
}

void frmCanNF::gravar()
{
    ui::CursorOcupado ocupado;
    if (!mfConsistir()) return;
    if (ui::dialogos().mensagem(QStringLiteral("Confirma a gravação ?"), ui::Botoes::SimNao, ui::Icone::Pergunta,
                                gsUsuario)
        != ui::Resposta::Sim)
        return;
    const long transacao = ui::tagCampo(txtNota);
    if (transacao > 0
        && ui::dialogos().mensagem(QStringLiteral("Atenção: ") + QChar('\r')
                                       + QStringLiteral(
                                           "Após realizar o cancelamento da nota fiscal, serão realizados os ajustes ")
                                       + QStringLiteral(
                                           "no contas a receber e no estoque, não será permitido fazer mais alterações "
                                           "nesta nota fiscal")
                                       + QChar('\r') + QStringLiteral("Deseja realmente cancelar esta nota fiscal?"),
                                   ui::Botoes::SimNao, ui::Icone::Pergunta, QString())
               == ui::Resposta::Sim)
        comum::mostrarResultado(msCancelar(transacao, cmbMotivo->tag().toLong(), tipoNota(), permissao()), this);
    msLimpar();
    txtNota->setFocus();
}
