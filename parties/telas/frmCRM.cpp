#include "parties/telas/frmCRM.h"

#include "common/consultas.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/telas/abertura.h"
#include "common/telas/checagens.h"
#include "common/telas/codigos.h"
#include "common/telas/combos.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "parties/ocorrencias_crm.h"
#include "parties/telas/frmCRMCli.h"
#include "platform/report/formato.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cores.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/grade.h"
#include "platform/ui/janelas.h"
#include "platform/ui/teclado.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString ksClassesPessoa = QStringLiteral("1,2,3,4,5,6,7,8,9,10");

} // namespace

frmCRM::frmCRM(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmCRM"));
    setWindowTitle(QStringLiteral("Central de Relacionamentos - Interação"));
    auto* principal = new QVBoxLayout(this);
    lblTitulo = ui::rotulo("lblTitulo", QStringLiteral("Manutenção da Interação entre o Usuário e o Cliente"), this);
    principal->addWidget(lblTitulo);

    auto* pessoa = new QGridLayout;
    lblCpfCnpj = ui::rotulo("lblCpfCnpj", QStringLiteral("Pessoa"), this);
    txtCpfCnpj = ui::caixa("txtCpfCnpj", this, 14);
    btnBuscarCpfCnpj = ui::botao("btnBuscarCpfCnpj", QStringLiteral("..."), this);
    lblCodigo = ui::rotulo("lblCodigo", QStringLiteral("Código"), this);
    txtCodigo = ui::caixa("txtCodigo", this, 15);
    btnBuscarCodigo = ui::botao("btnBuscarCodigo", QStringLiteral("..."), this);
    lblNome = ui::rotulo("lblNome", QStringLiteral("Nome"), this);
    cmbNome = ui::criar<ui::Combo>("cmbNome", this);
    btnCadastro = ui::botao("btnCadastro", QStringLiteral("..."), this);
    btnLimparPessoa = ui::botao("btnLimparPessoa", QStringLiteral("X"), this);
    pessoa->addWidget(lblCpfCnpj, 0, 0);
    pessoa->addWidget(txtCpfCnpj, 0, 1);
    pessoa->addWidget(btnBuscarCpfCnpj, 0, 2);
    pessoa->addWidget(lblCodigo, 0, 3);
    pessoa->addWidget(txtCodigo, 0, 4);
    pessoa->addWidget(btnBuscarCodigo, 0, 5);
    pessoa->addWidget(lblNome, 1, 0);
    pessoa->addWidget(cmbNome, 1, 1, 1, 5);
    pessoa->addWidget(btnCadastro, 1, 6);
    pessoa->addWidget(btnLimparPessoa, 1, 7);
    pessoa->setColumnStretch(4, 1);
    principal->addLayout(pessoa);

    auto* o = new QGridLayout;
    lblNumero = ui::rotulo("lblNumero", QStringLiteral("Número"), this);
    panNumero = ui::painel("panNumero", this, {}, 90);
    panDataInclusao = ui::painel("panDataInclusao", this, {}, 90);
    panHoraInclusao = ui::painel("panHoraInclusao", this, {}, 90);
    panUsuario = ui::painel("panUsuario", this, {}, 90);
    o->addWidget(lblNumero, 0, 0);
    o->addWidget(panNumero, 0, 1);
    o->addWidget(new QLabel(QStringLiteral("Inclusão"), this), 0, 2);
    o->addWidget(panDataInclusao, 0, 3);
    o->addWidget(panHoraInclusao, 0, 4);
    o->addWidget(new QLabel(QStringLiteral("Usuário"), this), 0, 5);
    o->addWidget(panUsuario, 0, 6);
    lblTipo = ui::rotulo("lblTipo", QStringLiteral("Tipo"), this);
    cmbTipo = ui::lista("cmbTipo", this);
    o->addWidget(lblTipo, 1, 0);
    o->addWidget(cmbTipo, 1, 1, 1, 3);
    chkRetorno = ui::marca("chkRetorno", QStringLiteral("Agendamento/Retorno"), this);
    txtDataRetorno = new ui::CaixaMascara(QLatin1String(ui::mascara::Data), this);
    txtDataRetorno->setObjectName(QStringLiteral("txtDataRetorno"));
    txtHoraRetorno = new ui::CaixaMascara(QLatin1String(ui::mascara::Hora), this);
    txtHoraRetorno->setObjectName(QStringLiteral("txtHoraRetorno"));
    o->addWidget(chkRetorno, 1, 4);
    o->addWidget(txtDataRetorno, 1, 5);
    o->addWidget(txtHoraRetorno, 1, 6);
    lblMotivo = ui::rotulo("lblMotivo", QStringLiteral("Motivo"), this);
    txtMotivo = ui::caixa("txtMotivo", this, 100);
    o->addWidget(lblMotivo, 2, 0);
    o->addWidget(txtMotivo, 2, 1, 1, 6);
    principal->addLayout(o);

    auto* detalhes = new QGridLayout;
    lblDetalhamento = ui::rotulo("lblDetalhamento", QStringLiteral("Detalhamento - Pessoa"), this);
    txtDetalhamento = ui::criar<QPlainTextEdit>("txtDetalhamento", this);
    lblResposta = ui::rotulo("lblResposta", QStringLiteral("Detalhamento -  Resposta"), this);
    txtResposta = ui::criar<QPlainTextEdit>("txtResposta", this);
    detalhes->addWidget(lblDetalhamento, 0, 0);
    detalhes->addWidget(lblResposta, 0, 1);
    detalhes->addWidget(txtDetalhamento, 1, 0);
    detalhes->addWidget(txtResposta, 1, 1);
    principal->addLayout(detalhes, 1);

    grdHistorico = ui::criar<ui::Grade>("grdHistorico", this);
    principal->addWidget(grdHistorico, 1);

    auto* botoes = new QHBoxLayout;
    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), this);
    btnExcluir = ui::botao("btnExcluir", QStringLiteral("&Excluir"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnEnviar = ui::botao("btnEnviar", QStringLiteral("En&viar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    botoes->addStretch();
    for (QPushButton* b : {btnGravar, btnExcluir, btnLimpar, btnEnviar, btnSair}) botoes->addWidget(b);
    principal->addLayout(botoes);

    ui::enterPressiona(txtCpfCnpj, btnBuscarCpfCnpj);
    ui::enterPressiona(txtCodigo, btnBuscarCodigo);
    for (QWidget* w : std::initializer_list<QWidget*>{cmbTipo, txtMotivo, chkRetorno, txtDataRetorno, txtHoraRetorno})
        ui::aoDigitar(w, [this](int& c) { gfAcionarBotao(btnGravar, c); });
    for (QWidget* w : std::initializer_list<QWidget*>{txtCodigo, txtCpfCnpj, txtMotivo, txtDetalhamento, txtDataRetorno,
                                                      txtHoraRetorno})
        ui::selecionarAoFocar(w);

    connect(cmbNome, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboPessoa(cmbNome, lblNome, ksClassesPessoa, false, false, false);
    });
    connect(cmbNome, &ui::Combo::clique, this, &frmCRM::escolherPessoa);
    connect(cmbTipo, &ui::Combo::abrindoLista, this, [this] {
        gfMontarComboFixa(cmbTipo, lblTipo, QStringLiteral("TipoOcorrencia"), QStringLiteral("TipoOcorrenciaID"),
                          QStringLiteral("Descricao"), false, {}, false);
    });
    connect(btnBuscarCpfCnpj, &QPushButton::clicked, this, &frmCRM::buscarCpfCnpj);
    connect(btnBuscarCodigo, &QPushButton::clicked, this, &frmCRM::buscarCodigo);
    connect(btnCadastro, &QPushButton::clicked, this, [] {
        glTelaID = 2;
        comum::abrirJanela(QStringLiteral("frmcli"), {.gsParametro1 = QStringLiteral("CAD")});
    });
    connect(btnLimparPessoa, &QPushButton::clicked, this, [this] {
        msLimpar();
        txtCpfCnpj->setFocus();
    });
    connect(chkRetorno, &QCheckBox::clicked, this, &frmCRM::aplicarRetorno);
    connect(grdHistorico, &ui::Grade::clique, this, [this] {
        const int linha = grdHistorico->linhaMouse();
        if (linha < 1 || linha >= grdHistorico->linhas()) return;
        const QString id = grdHistorico->textoMatriz(linha, 0);
        if (!id.isEmpty()) msMontarOcorrencia(id);
    });
    connect(btnGravar, &QPushButton::clicked, this, &frmCRM::gravar);
    connect(btnExcluir, &QPushButton::clicked, this, &frmCRM::excluir);
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimparOcorrencia();
        cmbTipo->setFocus();
    });
    connect(btnEnviar, &QPushButton::clicked, this, &frmCRM::enviar);
    connect(btnSair, &QPushButton::clicked, this, &frmCRM::sair);
}

void frmCRM::aoCarregar()
{
    gfCentralizarFormulario(this);
    msLimpar();
}

long frmCRM::pessoaEscolhida() const { return cmbNome->tag().toLong(); }

void frmCRM::msLimparPessoa()
{
    txtCpfCnpj->clear();
    txtCodigo->clear();
    cmbNome->limpar();
    cmbNome->definirIndice(-1);
    cmbNome->definirTexto(QString());
    cmbNome->definirTag(QString());
}

void frmCRM::msLimpar()
{
    msLimparPessoa();
    msLimparOcorrencia();
    msMontarGridOcorrencia();
    for (QPushButton* b : {btnGravar, btnExcluir, btnEnviar}) b->setEnabled(false);
}

void frmCRM::msLimparOcorrencia()
{
    panNumero->clear();
    cmbTipo->limpar();
    cmbTipo->definirIndice(-1);
    chkRetorno->setChecked(false);
    aplicarRetorno();
    txtMotivo->clear();
    txtDetalhamento->clear();
    txtResposta->clear();
    for (QLabel* l : {panDataInclusao, panHoraInclusao, panUsuario}) l->clear();
    btnExcluir->setEnabled(false);
    btnEnviar->setEnabled(false);
}

// Each click starts the call-back over: both boxes blank, usable only when ticked.
void frmCRM::aplicarRetorno()
{
    const bool retornar = chkRetorno->isChecked();
    txtDataRetorno->definirTexto(QString());
    txtHoraRetorno->definirTexto(QString());
    for (ui::CaixaMascara* c : {txtDataRetorno, txtHoraRetorno}) {
        c->setEnabled(retornar);
        ui::definirCorFundo(c, retornar ? QColor(Qt::white) : ui::corFundo(this));
    }
}

void frmCRM::msMontarGridOcorrencia()
{
    grdHistorico->limpar();
    grdHistorico->definirColunas(5);
    grdHistorico->definirColunasFixas(0);
    grdHistorico->definirLinhas(1);
    grdHistorico->definirLinhasFixas(1);
    grdHistorico->definirSelecaoPorLinha(true);
    const std::pair<const char*, int> colunas[] = {
        {"", 0}, {"Número", 1000}, {"Inclusão", 1600}, {"Tipo", 2000}, {"Descrição", 6400}};
    for (int c = 0; c < 5; ++c) {
        grdHistorico->definirLarguraColuna(c, colunas[c].second);
        grdHistorico->definirTextoMatriz(0, c, QString::fromUtf8(colunas[c].first));
    }
    grdHistorico->definirNegritoLinha(0, true);
    if (pessoaEscolhida() <= 0) return;
    for (const pessoas::LinhaOcorrencia& l : pessoas::lerHistoricoPessoa(pessoaEscolhida(), pessoas::visaoCrmAtual())) {
        const int k = grdHistorico->linhas();
        grdHistorico->definirLinhas(k + 1);
        const QString id = QString::number(l.ocorrenciaID);
        grdHistorico->definirTextoMatriz(k, 0, id);
        grdHistorico->definirTextoMatriz(k, 1, id);
        grdHistorico->definirTextoMatriz(k, 2,
                                         gfFormatarDataMascara(QVariant(l.dataInclusao), true) + QStringLiteral(" - ")
                                             + gfFormatarHoraMascara(QVariant(l.horaInclusao), true));
        grdHistorico->definirTextoMatriz(k, 3, l.tipo);
        grdHistorico->definirTextoMatriz(k, 4, l.descricao);
    }
}

void frmCRM::escolherPessoa()
{
    if (ui::Combo::navegandoComSetas() || cmbNome->indice() < 0) return;
    const long id = cmbNome->dadoSelecionado();
    txtCpfCnpj->setText(gfPegarCpfCnpjPessoa(id));
    txtCodigo->setText(gfPegarCodigoPessoa(id));
    cmbNome->definirTag(id);
    btnGravar->setEnabled(true);
    msMontarGridOcorrencia();
}

void frmCRM::buscarCpfCnpj()
{
    const int nivel = giNivelExperiencia;
    if (!gfConsistirCampoObrigatorio(txtCpfCnpj, lblCpfCnpj, nivel) || !gfConsistirCampoNumericoOpcional(txtCpfCnpj, lblCpfCnpj, nivel))
        return;
    btnGravar->setEnabled(false);
    cmbNome->limpar(); // the one party found becomes the list's only item
    if (!gfLocalizarPessoaCpfCnpjCombo(txtCpfCnpj->text(), txtCpfCnpj, lblCpfCnpj, cmbNome, ksClassesPessoa)) {
        cmbNome->definirTexto(QString());
        return;
    }
    txtCodigo->setText(gfPegarCodigoPessoa(pessoaEscolhida()));
    btnGravar->setEnabled(true);
    msMontarGridOcorrencia();
}

void frmCRM::buscarCodigo()
{
    if (!gfConsistirCampoObrigatorio(txtCodigo, lblCodigo, giNivelExperiencia)) return;
    btnGravar->setEnabled(false);
    btnEnviar->setEnabled(false);
    cmbNome->limpar();
    if (!gfLocalizarClienteCodigoCombo(txtCodigo->text(), txtCodigo, lblCodigo, cmbNome, ksClassesPessoa)) {
        cmbNome->definirTexto(QString());
        return;
    }
    txtCpfCnpj->setText(gfPegarCpfCnpjPessoa(pessoaEscolhida()));
    btnGravar->setEnabled(true);
    btnEnviar->setEnabled(true);
    msMontarGridOcorrencia();
}

void frmCRM::msMontarOcorrencia(const QString& psOcorrenciaID)
{
    btnExcluir->setEnabled(false);
    const auto d = pessoas::lerOcorrencia(psOcorrenciaID.toLong(), pessoas::visaoCrmAtual());
    if (!d) {
        for (QPushButton* b : {btnExcluir, btnGravar, btnEnviar}) b->setEnabled(false);
        return;
    }
    for (QPushButton* b : {btnExcluir, btnGravar, btnEnviar}) b->setEnabled(true);
    panNumero->setText(QString::number(d->ocorrenciaID));
    txtCpfCnpj->setText(d->cpfCnpj);
    txtCodigo->setText(d->codigo);
    cmbNome->limpar();
    cmbNome->definirTexto(d->nomePessoa);
    cmbNome->definirTag(d->pessoaID);
    panDataInclusao->setText(d->dataInclusao.toString(QStringLiteral("dd/MM/yyyy")));
    panHoraInclusao->setText(gfFormatarHoraMascara(QVariant(d->horaInclusao), true));
    cmbTipo->limpar();
    cmbTipo->adicionarItem(d->descricaoTipo, d->tipoOcorrenciaID);
    cmbTipo->definirIndice(0);
    txtMotivo->setText(d->descricao);
    panUsuario->setText(d->nomeAcesso);
    txtDetalhamento->setPlainText(d->detalhamento);
    txtResposta->setPlainText(d->detalhamentoResposta);
    chkRetorno->setChecked(d->retornar);
    aplicarRetorno();
    txtDataRetorno->definirTexto(d->dataRetorno.isValid() ? d->dataRetorno.toString(QStringLiteral("dd/MM/yyyy"))
                                                          : QString());
    txtHoraRetorno->definirTexto(d->horaRetorno);
}

bool frmCRM::mfConsistirDados()
{
    const int nivel = giNivelExperiencia;
    if (!gfConsistirCampoLista(cmbTipo, lblTipo, nivel) || !gfConsistirCampoObrigatorio(txtMotivo, lblMotivo, nivel))
        return false;
    if (!chkRetorno->isChecked()) return true;
    return gfConsistirCampoData(txtDataRetorno, chkRetorno, nivel) && gfConsistirCampoHora(txtHoraRetorno, chkRetorno, nivel);
}

void frmCRM::gravar()
{
    if (pessoaEscolhida() <= 0) return; // an occurrence belongs to a party
    ui::CursorOcupado cursor;
    if (!mfConsistirDados()) return;
    if (ui::dialogos().mensagem(QStringLiteral("Confirma a gravação ?"), ui::Botoes::SimNao, ui::Icone::Pergunta,
                                gsUsuario)
        != ui::Resposta::Sim)
        return;
    pessoas::DadosOcorrencia d;
    d.ocorrenciaID = panNumero->text().toLong();
    d.pessoaID = pessoaEscolhida();
    d.tipoOcorrenciaID = cmbTipo->dadoSelecionado();
    d.descricao = txtMotivo->text();
    d.retornar = chkRetorno->isChecked();
    d.dataRetorno = QDate::fromString(txtDataRetorno->texto(), QStringLiteral("dd/MM/yyyy"));
    d.horaRetorno = txtHoraRetorno->textoSemMascara();
    d.detalhamento = txtDetalhamento->toPlainText();
    d.detalhamentoResposta = txtResposta->toPlainText();
    const qint16 permissao = qint16(tag().toInt());
    const bool novo = d.ocorrenciaID == 0;
    const comum::Resultado r = novo ? comum::resultadoSql(pessoas::inserirOcorrencia(d, permissao), {})
                                    : pessoas::alterarOcorrencia(d, permissao);
    if (!comum::mostrarResultado(r, this)) return;
    if (novo) {
        panNumero->setText(QString::number(d.ocorrenciaID));
        panDataInclusao->setText(d.dataInclusao.toString(QStringLiteral("dd/MM/yyyy")));
        panHoraInclusao->setText(gfFormatarHoraMascara(QVariant(d.horaInclusao), true));
        panUsuario->setText(gsUsuario);
    }
    btnExcluir->setEnabled(true);
    btnEnviar->setEnabled(true);
    msMontarGridOcorrencia();
    cmbTipo->setFocus();
}

void frmCRM::excluir()
{
    ui::CursorOcupado cursor;
    if (ui::dialogos().mensagem(QStringLiteral("Confirma a exclusão ?"), ui::Botoes::SimNao, ui::Icone::Pergunta,
                                gsUsuario)
        != ui::Resposta::Sim)
        return;
    if (!comum::mostrarResultado(pessoas::excluirOcorrencia(panNumero->text().toLong(), qint16(tag().toInt())), this))
        return;
    msLimparOcorrencia();
    msMontarGridOcorrencia();
    cmbTipo->setFocus();
}

void frmCRM::enviar()
{
    pessoas::EmailOcorrencia e;
    if (pessoaEscolhida() > 0) {
        e.pessoaID = pessoaEscolhida();
        comum::definirParametros({.glParametro1 = e.pessoaID});
        e.para = gfPegarCampoPorID(e.pessoaID, QStringLiteral("Pessoa"), QStringLiteral("Email"));
    }
    const long numero = panNumero->text().toLong();
    e.assunto = txtMotivo->text();
    e.protocolo = numero > 0 ? report::formatarNumero(numero, QStringLiteral("0########")) : QString();
    e.dataInclusao = panDataInclusao->text();
    e.horaInclusao = panHoraInclusao->text();
    e.solicitante = cmbNome->texto().toUpper();
    e.ocorrencia = cmbTipo->texto();
    e.descricao = txtMotivo->text();
    e.detalheSolicitacao = txtDetalhamento->toPlainText();
    e.resposta = txtResposta->toPlainText();
    pessoas::gfEnviarEmailOcorrencia(e);
}

void frmCRM::sair()
{
    descarregar();
    if (auto* gerenciador = ui::formularioCarregado<frmCRMCli>()) gerenciador->bntRaioConsultar->click();
}
