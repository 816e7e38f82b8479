#include "notas_impressas/telas/frmENF.h"

#include "common/globais.h"
#include "common/telas/abertura.h"
#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "notas_impressas/impressao_nota.h"
#include "notas_impressas/modelo_nota.h"
#include "notas_impressas/telas/impressora_nota.h"
#include "platform/report/erro.h"
#include "platform/report/impressao/impressora.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/servicos.h"
#include "platform/ui/teclado.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace notas;

namespace {

constexpr int kPapelTipoTransacao = Qt::UserRole + 1;

bool perguntarEmissao(const QString& psPergunta)
{
    return ui::dialogos().mensagem(psPergunta, ui::Botoes::SimNao, ui::Icone::Pergunta, gsUsuario) == ui::Resposta::Sim;
}

QString cabecalhoDaListaNotas()
{
    return QStringLiteral("Tipo").leftJustified(9) + QStringLiteral("Data").leftJustified(15)
           + QStringLiteral("Emitente / Destinatário").leftJustified(40) + QStringLiteral("Condição").leftJustified(20)
           + QStringLiteral("Valor Total").rightJustified(18);
}

} // namespace

frmENF::frmENF(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmENF"));
    setWindowTitle(QStringLiteral("Emissão de Notas Fiscais"));
    auto* principal = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    lblModeloNF = ui::rotulo("lblModeloNF", QStringLiteral("Modelo Nota Fiscal"), this);
    cmbModeloNF = ui::lista("cmbModeloNF", this);
    lblTipoNF = ui::rotulo("lblTipoNF", QStringLiteral("Tipo de Nota Fiscal"), this);
    cmbTipoNF = ui::lista("cmbTipoNF", this);
    cmbModeloNF->setEditable(false);
    cmbTipoNF->setEditable(false);
    g->addWidget(lblModeloNF, 0, 0);
    g->addWidget(cmbModeloNF, 1, 0);
    g->addWidget(lblTipoNF, 0, 1);
    g->addWidget(cmbTipoNF, 1, 1);
    principal->addLayout(g);

    const QFont fixa = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    auto* cabecalho = ui::rotulo("lblCabecalho", cabecalhoDaListaNotas(), this);
    cabecalho->setFont(fixa);
    principal->addWidget(cabecalho);
    lstTransacao = ui::criar<QListWidget>("lstTransacao", this);
    lstTransacao->setSelectionMode(QAbstractItemView::MultiSelection);
    lstTransacao->setFont(fixa);
    lstTransacao->setMinimumHeight(200);
    principal->addWidget(lstTransacao, 1);
    chkTodas = ui::marca("chkTodas", QStringLiteral("Marcar / Desmarcar todas as Transações"), this);
    principal->addWidget(chkTodas);

    auto* baixo = new QGridLayout;
    lblNota = ui::rotulo("lblNota", QStringLiteral("Próxima Nota Fiscal a ser Emitida"), this);
    panNota = ui::caixa("panNota", this, 30);
    lblDataSaida = ui::rotulo("lblDataSaida", QStringLiteral("Data e Hora de Saída/Entrada"), this);
    txtDataSaida = new ui::CaixaMascara(QLatin1String(ui::mascara::Data), this);
    txtDataSaida->setObjectName(QStringLiteral("txtDataSaida"));
    txtHoraSaida = new ui::CaixaMascara(QStringLiteral("##:##"), this);
    txtHoraSaida->setObjectName(QStringLiteral("txtHoraSaida"));
    baixo->addWidget(lblNota, 0, 0);
    baixo->addWidget(panNota, 1, 0);
    baixo->addWidget(lblDataSaida, 0, 1, 1, 2);
    baixo->addWidget(txtDataSaida, 1, 1);
    baixo->addWidget(txtHoraSaida, 1, 2);
    principal->addLayout(baixo);

    btnImpressora = ui::botao("btnImpressora", QStringLiteral("&Configurar"), this);
    btnTestar = ui::botao("btnTestar", QStringLiteral("&Testar"), this);
    btnImprimir = ui::botao("btnImprimir", QStringLiteral("&Imprimir"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    principal->addLayout(ui::linhaBotoes({btnImpressora, btnTestar, btnImprimir, btnSair}));

    connect(cmbModeloNF, &ui::Combo::clique, this, [this] {
        if (!ui::Combo::navegandoComSetas()) escolherTipo();
    });
    connect(cmbTipoNF, &ui::Combo::clique, this, [this] { escolherTipo(); });
    connect(lstTransacao, &QListWidget::itemClicked, this, [this] { mostrarProximaNota(); });
    connect(chkTodas, &QCheckBox::clicked, this, [this](bool marcar) {
        for (int i = 0; i < lstTransacao->count(); ++i) lstTransacao->item(i)->setSelected(marcar);
        if (lstTransacao->count() > 0) lstTransacao->setCurrentRow(0, QItemSelectionModel::NoUpdate);
        mostrarProximaNota();
    });
    connect(btnImpressora, &QPushButton::clicked, this,
            [] { comum::abrirModal(QStringLiteral("frmSelImpr"), comum::ParametrosJanela{}); });
    connect(btnTestar, &QPushButton::clicked, this, [this] { testar(); });
    connect(btnImprimir, &QPushButton::clicked, this, [this] { imprimir(); });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
    for (QWidget* w : std::initializer_list<QWidget*>{chkTodas, panNota, txtDataSaida, txtHoraSaida})
        ui::enterPressiona(w, btnImprimir);
    for (QWidget* w : std::initializer_list<QWidget*>{panNota, txtDataSaida, txtHoraSaida}) ui::selecionarAoFocar(w);
}

qint16 frmENF::permissao() const { return qint16(tag().toInt()); }

void frmENF::aoCarregar()
{
    gfCentralizarFormulario(this);
    gfMontarComboPesquisa(cmbModeloNF, lblModeloNF, QStringLiteral("ModeloNF"), QStringLiteral("ModeloNFID"),
                          QStringLiteral("Descricao"), {}, false, true);
    if (cmbModeloNF->quantidade() > 0) cmbModeloNF->setCurrentIndex(0);
    msMontarCombo();
}

void frmENF::msMontarCombo()
{
    cmbTipoNF->limpar();
    const std::vector<OpcaoTipoNota> opcoes = opcoesTipoNota();
    for (const OpcaoTipoNota& o : opcoes) cmbTipoNF->adicionarItem(o.descricao, o.tipoNota);
    // A company that only renders services starts on the services' printed model, never on the NF-e.
    int modelo = 0;
    if (opcoes.size() == 1 && opcoes.front().tipoNota == kNotaServicos)
        for (int i = 0; i < cmbModeloNF->quantidade(); ++i)
            if (cmbModeloNF->dadoItem(i) == 100) modelo = i;
    if (cmbModeloNF->quantidade() > 0) cmbModeloNF->setCurrentIndex(modelo);
    cmbTipoNF->definirIndice(0);
}

int frmENF::tipoNotaEscolhido() const { return cmbTipoNF->indice() >= 0 ? int(cmbTipoNF->dadoSelecionado()) : 0; }

int frmENF::tipoLinhaAtual() const
{
    const QListWidgetItem* i = lstTransacao->currentItem();
    return i ? i->data(kPapelTipoTransacao).toInt() : 0;
}

void frmENF::escolherTipo()
{
    msMontarLista();
    mostrarProximaNota();
    const bool servicos = tipoNotaEscolhido() == kNotaServicos;
    if (servicos) {
        txtDataSaida->definirTexto({});
        txtHoraSaida->definirTexto({});
    }
    for (QWidget* w : std::initializer_list<QWidget*>{lblDataSaida, txtDataSaida, txtHoraSaida})
        w->setEnabled(!servicos);
}

void frmENF::msMontarLista()
{
    lstTransacao->clear();
    chkTodas->setChecked(false);
    btnImprimir->setEnabled(false);
    btnTestar->setEnabled(false);
    const long modelo = cmbModeloNF->indice() >= 0 ? cmbModeloNF->dadoSelecionado() : 0;
    for (const LinhaTransacaoNota& l : msMontarListaTransacao(modelo, tipoNotaEscolhido())) {
        auto* item = new QListWidgetItem(l.texto, lstTransacao);
        item->setData(Qt::UserRole, qlonglong(l.transacaoID));
        item->setData(kPapelTipoTransacao, l.tipoTransacao);
    }
    if (lstTransacao->count() == 0) return;
    lstTransacao->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    btnImprimir->setEnabled(true);
    btnTestar->setEnabled(true);
}

void frmENF::mostrarProximaNota()
{
    panNota->setText(lstTransacao->currentItem() ? mfConsultarProximaNota(tipoLinhaAtual()) : QString());
}

bool frmENF::mfConsistirCampos()
{
    const int n = giNivelExperiencia;
    if (!txtDataSaida->vazia()
        && (!gfConsistirCampoData(txtDataSaida, lblDataSaida, n)
            || !gfConsistirDataRetroativa(txtDataSaida, lblDataSaida, n)))
        return false;
    if (!txtHoraSaida->vazia() && !gfConsistirCampoHora(txtHoraSaida, lblDataSaida, n)) return false;
    if (!gfConsistirCampoObrigatorio(panNota, lblNota, n) || !gfConsistirCampoNumericoOpcional(panNota, lblNota, n))
        return false;
    const int tipo = tipoLinhaAtual();
    const long long proximo = proximoNumeroNota(tipo);
    if (numeroDigitado() < proximo)
        return gfMarcarFalhaCampo(panNota, lblNota, n, ksNumeroMenor + mfConsultarProximaNota(tipo), true);
    gfMarcarCampoCorreto(lblNota);
    const QString formatacao = lerConfiguracaoNota(*goConexao, ui::servicos().unidadeAtual()).formatacaoNumeroNota;
    panNota->setText(formatarNumeroNota(numeroDigitado(), formatacao));
    return true;
}

long long frmENF::numeroDigitado() const { return lerNumeroNota(panNota->text()).value_or(0); }

bool frmENF::msImprimirNota(std::vector<NotaNumerada>& pvNotas, bool pbGravar)
{
    std::vector<long> selecionadas;
    for (int i = 0; i < lstTransacao->count(); ++i)
        if (lstTransacao->item(i)->isSelected())
            selecionadas.push_back(long(lstTransacao->item(i)->data(Qt::UserRole).toLongLong()));
    pvNotas = planejarNumeros(selecionadas, numeroDigitado(), tipoLinhaAtual());
    if (pbGravar && !comum::mostrarResultado(verificarNumerosLivres(pvNotas), this)) return false;
    std::vector<NotaDaExecucao> execucao;
    for (const NotaNumerada& n : pvNotas) execucao.push_back({n.transacaoID, n.numeroFormatado});
    DadosTelaNota tela;
    if (!txtDataSaida->vazia()) tela.dataSaida = QDate::fromString(txtDataSaida->texto(), QStringLiteral("dd/MM/yyyy"));
    if (!txtHoraSaida->vazia()) tela.horaSaida = txtHoraSaida->texto();
    const PlanoImpressaoNota plano = montarPlanoImpressao(execucao, tela);
    if (!comum::mostrarResultado(plano.resultado, this)) return false;
    try {
        imprimirPlanoNota(plano, report::impressora());
    } catch (const report::ErroRelatorio& e) {
        ui::dialogos().mensagem(e.descricao(), ui::Botoes::Ok, ui::Icone::Critico, gsUsuario);
        return false;
    }
    return true;
}

void frmENF::testar()
{
    ui::CursorOcupado ocupado;
    if (!mfConsistirCampos()) return;
    if (!perguntarEmissao(QStringLiteral("Confirma a impressão de Testes das Notas Fiscais ?"))) return;
    std::vector<NotaNumerada> notas;
    msImprimirNota(notas, false);
}

void frmENF::imprimir()
{
    ui::CursorOcupado ocupado;
    if (!mfConsistirCampos()) return;
    // Checked before printing: forms printed by a group that may not record them would stay unrecorded.
    if (!comum::mostrarResultado(verificarPermissaoRegistro(permissao()), this)) return;
    if (!perguntarEmissao(QStringLiteral("Confirma a impressão das Notas Fiscais ?"))) return;
    std::vector<NotaNumerada> notas;
    if (!msImprimirNota(notas, true)) return;
    if (perguntarEmissao(QStringLiteral("Todas as Notas Fiscais foram impressas corretamente ?"))) {
        const QDate saida =
            txtDataSaida->vazia() ? QDate() : QDate::fromString(txtDataSaida->texto(), QStringLiteral("dd/MM/yyyy"));
        const QString hora = txtHoraSaida->vazia() ? QString() : txtHoraSaida->texto();
        comum::mostrarResultado(msConfirmarNotas(notas, saida, hora, permissao()), this);
    }
    msMontarLista();
    mostrarProximaNota();
}
