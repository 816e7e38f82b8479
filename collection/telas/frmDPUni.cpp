#include "collection/telas/frmDPUni.h"

#include "common/formatacao.h"
#include "common/globais.h"
#include "common/rodape.h"
#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/telas/exibicao_relatorios.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/grupos.h"
#include "platform/ui/listamarcavel.h"
#include "platform/ui/progresso.h"
#include "platform/ui/teclado.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace cobranca;
using contas::telas::caixaData;
using contas::telas::caixaValor;
using contas::telas::dataDe;
using contas::telas::valorDe;

namespace {

const QString ksNenhumaSelecionada = QStringLiteral("Nenhuma duplicata foi selecionada na lista.");

bool perguntarUni(const QString& pergunta)
{
    return ui::dialogos().mensagem(pergunta, ui::Botoes::SimNao, ui::Icone::Pergunta, gsUsuario) == ui::Resposta::Sim;
}

} // namespace

frmDPUni::frmDPUni(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmDPUni"));
    setWindowTitle(QStringLiteral("Emissão de Duplicatas Unificada / Avulsas"));
    auto* principal = new QVBoxLayout(this);
    auto* fraTipo = ui::criar<QGroupBox>("fraTipo", this);
    fraTipo->setTitle(QStringLiteral("Tipo de Emissão"));
    auto* lt = new QHBoxLayout(fraTipo);
    optTipoGeracao = new ui::GrupoOpcoes(this);
    lt->addWidget(
        contas::telas::opcao(optTipoGeracao, 0, "optTipoGeracao", QStringLiteral("Duplicatas Emitidas"), fraTipo));
    lt->addWidget(contas::telas::opcao(optTipoGeracao, 1, "optTipoGeracao", QStringLiteral("Avulsa"), fraTipo));
    principal->addWidget(fraTipo);

    contas::telas::RegrasPessoa regras;
    regras.classesLista = [] { return QStringLiteral("1"); };
    regras.classesLocalizar = [] { return QStringLiteral("1"); };
    regras.aoEscolher = [this] {
        if (unificada())
            msMontarLista(contas::telas::pessoaEscolhida(cliente));
        else
            lstLancamentos->limpar();
    };
    regras.aoLocalizar = [this] {
        msMontarLista(contas::telas::pessoaEscolhida(cliente));
        ui::enviarTab();
    };
    cliente = contas::telas::criarCampoPessoa(this, QStringLiteral("CNPJ/CPF"), regras);
    auto* lc = new QHBoxLayout;
    lc->addWidget(cliente.lblCliente);
    lc->addWidget(cliente.txtCliente);
    lc->addWidget(cliente.btnRaioCliente);
    lc->addWidget(cliente.cmbCliente, 1);
    principal->addLayout(lc);

    auto* g = new QGridLayout;
    lblCusto = ui::rotulo("lblCusto", QStringLiteral("Centro de Custo"), this);
    cmbCusto = ui::lista("cmbCusto", this);
    lblDataEmissao = ui::rotulo("lblDataEmissao", QStringLiteral("Emissão"), this);
    txtDataEmissao = caixaData("txtDataEmissao", this);
    lblDataVencimento = ui::rotulo("lblDataVencimento", QStringLiteral("Vencimento"), this);
    txtDataVencimento = caixaData("txtDataVencimento", this);
    lblNumeroDuplicata = ui::rotulo("lblNumeroDuplicata", QStringLiteral("Nº Duplicata"), this);
    txtNumeroDuplicata = ui::caixa("txtNumeroDuplicata", this, 10);
    lblValorDuplicata = ui::rotulo("lblValorDuplicata", QStringLiteral("Valor Duplicata"), this);
    txtValorDuplicata = caixaValor("txtValorDuplicata", this);
    panValorDuplicata = ui::painel("panValorDuplicata", this, Qt::AlignRight | Qt::AlignVCenter, 110);
    g->addWidget(lblCusto, 0, 0);
    g->addWidget(cmbCusto, 0, 1, 1, 5);
    const std::pair<QLabel*, QWidget*> campos[] = {{lblDataEmissao, txtDataEmissao},
                                                   {lblDataVencimento, txtDataVencimento},
                                                   {lblNumeroDuplicata, txtNumeroDuplicata}};
    int c = 0;
    for (auto [r, w] : campos) {
        g->addWidget(r, 1, c++);
        g->addWidget(w, 1, c++);
    }
    g->addWidget(lblValorDuplicata, 2, 0);
    g->addWidget(txtValorDuplicata, 2, 1);
    g->addWidget(panValorDuplicata, 2, 1);
    principal->addLayout(g);

    fraNovaDuplicata = ui::criar<QGroupBox>("fraNovaDuplicata", this);
    fraNovaDuplicata->setTitle(QStringLiteral("Dados da Nova Duplicata"));
    auto* lf = new QVBoxLayout(fraNovaDuplicata);
    chkSelecionaTodos =
        ui::marca("chkSelecionaTodos", QStringLiteral("Marcar/Desmarcar todas as Duplicatas abaixo"), fraNovaDuplicata);
    lf->addWidget(chkSelecionaTodos);
    lstLancamentos = ui::criar<ui::ListaMarcavel>("lstLancamentos", fraNovaDuplicata);
    lstLancamentos->definirColunas({QStringLiteral("Sel"), QStringLiteral("Duplicata"), QStringLiteral("Cliente"),
                                    QStringLiteral("Emissão"), QStringLiteral("Vencimento"),
                                    QStringLiteral("Valor Duplicata")});
    const int larguras[] = {500, 900, 3850, 1100, 1100, 1400};
    for (int i = 0; i < 6; ++i) lstLancamentos->definirLarguraColuna(i, larguras[i]);
    lstLancamentos->definirAlinhamentoColuna(5, Qt::AlignRight | Qt::AlignVCenter);
    lf->addWidget(lstLancamentos, 1);
    pgbProgresso = ui::criar<QProgressBar>("pgbProgresso", fraNovaDuplicata);
    pgbProgresso->hide();
    lf->addWidget(pgbProgresso);
    principal->addWidget(fraNovaDuplicata, 1);

    btnImprimir = ui::botao("btnImprimir", QStringLiteral("&Imprimir"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    principal->addLayout(ui::linhaBotoes({btnImprimir, btnLimpar, btnSair}));

    for (QWidget* w : std::initializer_list<QWidget*>{txtDataEmissao, txtDataVencimento, txtNumeroDuplicata,
                                                      txtValorDuplicata, cmbCusto}) {
        ui::selecionarAoFocar(w);
        ui::enterPressiona(w, btnImprimir);
    }
    connect(cmbCusto, &ui::Combo::abrindoLista, this, [this] {
        const long escolhido = cmbCusto->dadoSelecionado();
        gfMontarComboFixa(cmbCusto, lblCusto, QStringLiteral("CentroCusto"), QStringLiteral("CentroCustoID"),
                          QStringLiteral("Descricao"), false, {}, false);
        gfPosicionarCombo(cmbCusto, escolhido);
    });
    connect(optTipoGeracao, &ui::GrupoOpcoes::clique, this, [this](int) { escolherTipo(); });
    auto total = [this] { panValorDuplicata->setText(gfFormatarValor(mfTotalSelecionado())); };
    connect(lstLancamentos, &ui::ListaMarcavel::itemMarcado, this, total);
    connect(chkSelecionaTodos, &QCheckBox::clicked, this, [this, total](bool marcado) {
        lstLancamentos->marcarTodos(marcado);
        total();
    });
    connect(btnImprimir, &QPushButton::clicked, this, [this] { imprimir(); });
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        optTipoGeracao->marcar(0);
        escolherTipo();
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

qint16 frmDPUni::permissao() const { return qint16(tag().toInt()); }
bool frmDPUni::unificada() const { return !optTipoGeracao->marcado(1); }

void frmDPUni::aoCarregar()
{
    gfCentralizarFormulario(this);
    optTipoGeracao->marcar(0);
    escolherTipo();
}

void frmDPUni::escolherTipo()
{
    msLimpar();
    const bool u = unificada();
    panValorDuplicata->setVisible(u);
    txtValorDuplicata->setVisible(!u);
    txtNumeroDuplicata->setEnabled(!u);
}

void frmDPUni::msLimpar()
{
    gfMontarComboFixa(cmbCusto, lblCusto, QStringLiteral("CentroCusto"), QStringLiteral("CentroCustoID"),
                      QStringLiteral("Descricao"), false, {}, false);
    if (cmbCusto->quantidade() > 0) cmbCusto->definirIndice(0);
    txtDataEmissao->definirTexto(QString());
    txtDataVencimento->definirTexto(QString());
    txtNumeroDuplicata->clear();
    contas::telas::limparPessoa(cliente);
    panValorDuplicata->clear();
    txtValorDuplicata->definirTexto(QString());
    lstLancamentos->limpar();
    chkSelecionaTodos->setChecked(false);
}

void frmDPUni::msMontarLista(long plClienteId)
{
    ui::CursorOcupado ocupado;
    const QList<CandidatoUnificacao> l = gfCandidatosUnificacao(plClienteId);
    if (!l.isEmpty()) {
        pgbProgresso->setMaximum(int(l.size()) + 1);
        pgbProgresso->setValue(1);
        pgbProgresso->show();
    }
    lstLancamentos->limpar();
    ui::ProgressoLimitado progresso;
    for (int i = 0; i < l.size(); ++i) {
        const CandidatoUnificacao& c = l[i];
        lstLancamentos->adicionarItem(QStringLiteral("P") + QString::number(c.lancamentoId),
                                      {QString(), c.numeroDocumento, c.nome,
                                       c.emissao.toString(QStringLiteral("dd/MM/yyyy")),
                                       c.vencimento.toString(QStringLiteral("dd/MM/yyyy")), gfFormatarValor(c.valor)});
        progresso.moverBarra(pgbProgresso, i + 2);
    }
    pgbProgresso->hide();
}

double frmDPUni::mfTotalSelecionado() const
{
    if (!unificada()) return 0;
    double soma = 0;
    for (int i = 0; i < lstLancamentos->quantidade(); ++i)
        if (lstLancamentos->marcado(i)) soma += valorDe(lstLancamentos->texto(i, 5));
    return gfArredondar(soma, 2);
}

bool frmDPUni::mfConsistir()
{
    const int n = giNivelExperiencia;
    auto data = [n](QWidget* c, QWidget* r) {
        return gfConsistirCampoData(c, r, n) && gfConsistirCampoDataOpcional(c, r, n);
    };
    if (!gfConsistirCampoLista(cmbCusto, lblCusto, n) || !data(txtDataEmissao, lblDataEmissao)
        || !data(txtDataVencimento, lblDataVencimento))
        return false;
    if (!unificada()
        && (!gfConsistirCampoObrigatorio(txtNumeroDuplicata, lblNumeroDuplicata, n)
            || !gfConsistirCampoObrigatorio(txtValorDuplicata, lblValorDuplicata, n)
            || !gfConsistirCampoNumericoOpcional(txtValorDuplicata, lblValorDuplicata, n)))
        return false;
    if (!gfConsistirCampoPesquisa(cliente.cmbCliente, cliente.lblCliente, n)) return false;
    if (unificada() && lstLancamentos->quantidadeMarcados() == 0) {
        ui::dialogos().beep();
        gfMostrarMensagemRodape(ksNenhumaSelecionada);
        if (n == 1) ui::dialogos().mensagem(ksNenhumaSelecionada, ui::Botoes::Ok, ui::Icone::Informacao, gsUsuario);
        return false;
    }
    return true;
}

void frmDPUni::imprimir()
{
    NovaDuplicata d;
    long chave = 0;
    {
        ui::CursorOcupado ocupado;
        if (!mfConsistir() || !perguntarUni(QStringLiteral("Confirma a impressão das Duplicatas ?"))) return;
        d.unificada = unificada();
        d.clienteId = contas::telas::pessoaEscolhida(cliente);
        d.nomeCliente = cliente.cmbCliente->texto();
        d.centroCustoId = cmbCusto->dadoSelecionado();
        d.emissao = dataDe(txtDataEmissao);
        d.vencimento = dataDe(txtDataVencimento);
        d.numeroAvulsa = txtNumeroDuplicata->text().trimmed();
        d.valorAvulsa = valorDe(txtValorDuplicata);
        QStringList numeros;
        for (int i = 0; i < lstLancamentos->quantidade(); ++i)
            if (d.unificada && lstLancamentos->marcado(i)) {
                d.origens.append(lstLancamentos->chave(i).mid(1).toLong());
                numeros << lstLancamentos->texto(i, 1);
            }
        // Refused before it is printed, not only when it is written.
        if (!comum::mostrarResultado(gfConferirNovaDuplicata(d), this)) return;
        chave = gfProximaChaveDuplicata();
        const double valor = d.unificada ? mfTotalSelecionado() : gfArredondar(d.valorAvulsa, 2);
        RotulosDuplicata r = gfRotulosEmitente(d.emissao);
        r.insert(gfRotulosSacado(d.clienteId));
        const QString numero =
            d.unificada ? gfNumeroDuplicataUnificada(chave) : gfNumeroDuplicataAvulsa(d.numeroAvulsa);
        const QString emitida = QStringLiteral("Emissão: ") + gdtDataTrabalho.toString(QStringLiteral("dd/MM/yyyy"));
        r.insert(gfRotulosValores({valor, d.vencimento, emitida, QString(), valor, numero, QStringLiteral("1"),
                                   d.unificada ? gfListaUnificadas(numeros) : QString()}));
        auto rel = gfCriarRptDupli();
        gfPreencherRptDupli(*rel, r);
        report::Dados linha({QStringLiteral("Cliente")});
        linha.acrescentar({qlonglong(d.clienteId)});
        // Nothing is written while the preview is on screen.
        if (!gfExibirRelatorio(*rel, linha, ErroRelatorioDesign::TamanhoPapel)) return;
    }
    if (perguntarUni(QStringLiteral("Todas as Duplicatas foram impressas corretamente ?"))) {
        ui::CursorOcupado ocupado;
        if (!comum::mostrarResultado(gfGravarNovaDuplicata(d, chave, permissao()), this)) return;
    }
    msLimpar();
}
