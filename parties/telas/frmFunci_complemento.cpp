// The employee register's "Complementares" tab: the bank account and the employment
// record, saved on their own.
#include "parties/telas/frmFunci.h"

#include "parties/contratacao_funcionario.h"

#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nulos.h"
#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cores.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/grupos.h"
#include "platform/ui/janelas.h"
#include "platform/ui/teclado.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString ksMascaraPis = QStringLiteral("###.#####.##.#");
const QString ksComissaoVazia = QStringLiteral("0,00");

ui::CaixaMascara* caixaData(const char* nome, QWidget* pai)
{
    auto* d = new ui::CaixaMascara(QLatin1String(ui::mascara::Data), pai);
    d->setObjectName(QLatin1String(nome));
    return d;
}

ui::CaixaMascara* valorFunciComplemento(const char* nome, QWidget* pai)
{
    auto* v = new ui::CaixaMascara(pai);
    v->setObjectName(QLatin1String(nome));
    v->definirFormato(QStringLiteral("###,###,##0.00"));
    return v;
}

ui::Combo* combo(const char* nome, QWidget* pai)
{
    auto* c = new ui::Combo(pai, true);
    c->setObjectName(QLatin1String(nome));
    return c;
}

QWidget* juntos(QWidget* pai, std::initializer_list<QWidget*> controles)
{
    auto* w = new QWidget(pai);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    for (QWidget* c : controles) h->addWidget(c);
    return w;
}

QDate lerData(const ui::CaixaMascara* d) { return QDate::fromString(d->texto(), QStringLiteral("dd/MM/yyyy")); }

QString mostrarData(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

double lerNumero(const QString& texto)
{
    double v = 0;
    gfLerNumeroBrasil(texto.trimmed(), &v);
    return v;
}

void abrirJanela(const char* nome)
{
    if (ui::Formulario* f = ui::criarJanela(QLatin1String(nome))) f->mostrar();
}

} // namespace

QWidget* frmFunci::montarComplemento()
{
    auto* aba = new QWidget;
    auto* v = new QVBoxLayout(aba);

    fraDadosBancarios = ui::criar<QGroupBox>("fraDadosBancarios", aba);
    fraDadosBancarios->setTitle(QStringLiteral("Dados Bancários"));
    auto* gb = new QGridLayout(fraDadosBancarios);
    QWidget* b = fraDadosBancarios;
    lblBanco = ui::rotulo("lblBanco", QStringLiteral("Banco"), b);
    cmbBanco = combo("cmbBanco", b);
    btnBuscarBanco = ui::botao("btnBuscarBanco", QStringLiteral("..."), b);
    lblAgencia = ui::rotulo("lblAgencia", QStringLiteral("Agência"), b);
    txtAgencia = ui::caixa("txtAgencia", b, 10);
    lblNumeroConta = ui::rotulo("lblNumeroConta", QStringLiteral("Número"), b);
    txtNumeroConta = ui::caixa("txtNumeroConta", b, 30);
    gb->addWidget(lblBanco, 0, 0);
    gb->addWidget(juntos(b, {cmbBanco, btnBuscarBanco}), 0, 1);
    gb->addWidget(lblAgencia, 0, 2);
    gb->addWidget(txtAgencia, 0, 3);
    gb->addWidget(lblNumeroConta, 0, 4);
    gb->addWidget(txtNumeroConta, 0, 5);
    v->addWidget(fraDadosBancarios);

    fraContratacao = ui::criar<QGroupBox>("fraContratacao", aba);
    fraContratacao->setTitle(QStringLiteral("Contratação"));
    auto* g = new QGridLayout(fraContratacao);
    QWidget* c = fraContratacao;
    optTipo = new ui::GrupoOpcoes(this);
    auto opcao = [&](int i, const char* texto) {
        auto* o = new QRadioButton(QString::fromUtf8(texto), c);
        o->setObjectName(QStringLiteral("optTipo_%1").arg(i));
        optTipo->adicionar(i, o);
        return o;
    };
    QWidget* tipos = juntos(c, {opcao(0, "CLT"), opcao(1, "Prestador")});
    lblRegistro = ui::rotulo("lblRegistro", QStringLiteral("Registro"), c);
    txtRegistro = ui::caixa("txtRegistro", c, 20);
    lblInscricao = ui::rotulo("lblInscricao", QStringLiteral("PIS/NIT"), c);
    txtInscricao = new ui::CaixaMascara(ksMascaraPis, c);
    txtInscricao->setObjectName(QStringLiteral("txtInscricao"));
    lblCusto = ui::rotulo("lblCusto", QStringLiteral("C.Custo"), c);
    cmbCusto = new ui::Combo(c, false);
    cmbCusto->setObjectName(QStringLiteral("cmbCusto"));
    lblDataAdmissao = ui::rotulo("lblDataAdmissao", QStringLiteral("Admissão"), c);
    txtDataAdmissao = caixaData("txtDataAdmissao", c);
    lblDataDemissao = ui::rotulo("lblDataDemissao", QStringLiteral("Demissão"), c);
    txtDataDemissao = caixaData("txtDataDemissao", c);
    lblCTPS = ui::rotulo("lblCTPS", QStringLiteral("CTPS/Série"), c);
    txtCTPS = ui::caixa("txtCTPS", c, 10);
    txtSerieCTPS = ui::caixa("txtSerieCTPS", c, 10);
    lblDataCTPS = ui::rotulo("lblDataCTPS", QStringLiteral("Data"), c);
    txtDataCTPS = caixaData("txtDataCTPS", c);
    lblPercentualComissao = ui::rotulo("lblPercentualComissao", QStringLiteral("Comissão"), c);
    txtPercentualComissao = valorFunciComplemento("txtPercentualComissao", c);
    txtPercentualComissao->definirFormato(QStringLiteral("##0.00"));
    lblReservista = ui::rotulo("lblReservista", QStringLiteral("Reservista"), c);
    txtReservista = ui::caixa("txtReservista", c, 30);
    txtReservista->setToolTip(QStringLiteral("Exigido dos homens contratados pela CLT."));
    lblDataFerias = ui::rotulo("lblDataFerias", QStringLiteral("Férias"), c);
    txtDataFerias = caixaData("txtDataFerias", c);
    lblSexo = ui::rotulo("lblSexo", QStringLiteral("Sexo"), c);
    cboSexo = new ui::Combo(c, false);
    cboSexo->setObjectName(QStringLiteral("cboSexo"));
    lblSalario = ui::rotulo("lblSalario", QStringLiteral("Salário"), c);
    txtSalario = valorFunciComplemento("txtSalario", c);
    lblDataSalario = ui::rotulo("lblDataSalario", QStringLiteral("Data"), c);
    txtDataSalario = caixaData("txtDataSalario", c);
    lblMotivo = ui::rotulo("lblMotivo", QStringLiteral("Motivo"), c);
    cboMotivo = new ui::Combo(c, false);
    cboMotivo->setObjectName(QStringLiteral("cboMotivo"));
    btnBuscarMotivo = ui::botao("btnBuscarMotivo", QStringLiteral("..."), c);
    lblInstrucao = ui::rotulo("lblInstrucao", QStringLiteral("Instrução"), c);
    cmbInstrucao = combo("cmbInstrucao", c);
    btnBuscarInstrucao = ui::botao("btnBuscarInstrucao", QStringLiteral("..."), c);
    lblFuncao = ui::rotulo("lblFuncao", QStringLiteral("Função"), c);
    cmbFuncao = combo("cmbFuncao", c);
    btnBuscarFuncao = ui::botao("btnBuscarFuncao", QStringLiteral("..."), c);
    lblDataFuncao = ui::rotulo("lblDataFuncao", QStringLiteral("Data"), c);
    txtDataFuncao = caixaData("txtDataFuncao", c);
    lblDataNascimento = ui::rotulo("lblDataNascimento", QStringLiteral("Nascimento"), c);
    txtDataNascimento = caixaData("txtDataNascimento", c);
    lblNDependente = ui::rotulo("lblNDependente", QStringLiteral("Nº Dep."), c);
    txtNDependente = ui::caixa("txtNDependente", c, 3);
    lblNaturalidade = ui::rotulo("lblNaturalidade", QStringLiteral("Naturalidade/UF"), c);
    txtNaturalidade = ui::caixa("txtNaturalidade", c, 50);
    txtNaturalidadeUF = ui::caixa("txtNaturalidadeUF", c, 2);
    txtNaturalidadeUF->setMaximumWidth(40);
    lblTituloEleitor = ui::rotulo("lblTituloEleitor", QStringLiteral("Tít.Eleitor"), c);
    txtTituloEleitor = ui::caixa("txtTituloEleitor", c, 20);
    lblZonaSecao = ui::rotulo("lblZonaSecao", QStringLiteral("Zona/Secão"), c);
    txtTituloEleitorZona = ui::caixa("txtTituloEleitorZona", c, 3);
    txtTituloEleitorSecao = ui::caixa("txtTituloEleitorSecao", c, 5);
    lblNCartaoVT = ui::rotulo("lblNCartaoVT", QStringLiteral("Nº Cartão V.Transp."), c);
    txtNCartaoVT = ui::caixa("txtNCartaoVT", c, 20);
    chkPortadorDeficiencia = ui::marca("chkPortadorDeficiencia", QStringLiteral("Portador Deficiência"), c);
    fraDeficiencia = ui::criar<QGroupBox>("fraDeficiencia", c);
    fraDeficiencia->setTitle(QStringLiteral("Deficiência"));
    auto* ld = new QHBoxLayout(fraDeficiencia);
    txtDeficiencia = ui::caixa("txtDeficiencia", fraDeficiencia, 255);
    ld->addWidget(txtDeficiencia);

    int linha = 0;
    auto linhaDe = [&](std::initializer_list<std::pair<QWidget*, QWidget*>> pares) {
        int coluna = 0;
        for (const auto& [rotulo, campo] : pares) {
            if (rotulo) g->addWidget(rotulo, linha, coluna);
            if (campo) g->addWidget(campo, linha, coluna + 1);
            coluna += 2;
        }
        ++linha;
    };
    linhaDe({{nullptr, tipos}, {lblRegistro, txtRegistro}, {lblInscricao, txtInscricao}});
    linhaDe({{lblCusto, cmbCusto}, {lblDataAdmissao, txtDataAdmissao}, {lblDataDemissao, txtDataDemissao}});
    linhaDe({{lblCTPS, juntos(c, {txtCTPS, txtSerieCTPS})},
             {lblDataCTPS, txtDataCTPS},
             {lblPercentualComissao, txtPercentualComissao}});
    linhaDe({{lblReservista, txtReservista}, {lblDataFerias, txtDataFerias}, {lblSexo, cboSexo}});
    linhaDe({{lblSalario, txtSalario}, {lblDataSalario, txtDataSalario}, {lblMotivo, juntos(c, {cboMotivo, btnBuscarMotivo})}});
    linhaDe({{lblInstrucao, juntos(c, {cmbInstrucao, btnBuscarInstrucao})},
             {lblFuncao, juntos(c, {cmbFuncao, btnBuscarFuncao})},
             {lblDataFuncao, txtDataFuncao}});
    linhaDe({{lblDataNascimento, txtDataNascimento},
             {lblNDependente, txtNDependente},
             {lblNaturalidade, juntos(c, {txtNaturalidade, txtNaturalidadeUF})}});
    linhaDe({{lblTituloEleitor, txtTituloEleitor},
             {lblZonaSecao, juntos(c, {txtTituloEleitorZona, txtTituloEleitorSecao})},
             {lblNCartaoVT, txtNCartaoVT}});
    g->addWidget(chkPortadorDeficiencia, linha, 0, 1, 2);
    g->addWidget(fraDeficiencia, linha, 2, 1, 4);
    v->addWidget(fraContratacao);

    fraFiliacao = ui::criar<QGroupBox>("fraFiliacao", aba);
    fraFiliacao->setTitle(QStringLiteral("Filiação"));
    auto* lf = new QGridLayout(fraFiliacao);
    lblMae = ui::rotulo("lblMae", QStringLiteral("Mãe"), fraFiliacao);
    txtMae = ui::caixa("txtMae", fraFiliacao, 100);
    lblPai = ui::rotulo("lblPai", QStringLiteral("Pai"), fraFiliacao);
    txtPai = ui::caixa("txtPai", fraFiliacao, 100);
    lf->addWidget(lblMae, 0, 0);
    lf->addWidget(txtMae, 0, 1);
    lf->addWidget(lblPai, 0, 2);
    lf->addWidget(txtPai, 0, 3);
    v->addWidget(fraFiliacao);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    btnGravarComplemento = ui::botao("btnGravarComplemento", QStringLiteral("&Gravar"), aba);
    btnSairComplemento = ui::botao("btnSairComplemento", QStringLiteral("&Sair"), aba);
    botoes->addWidget(btnGravarComplemento);
    botoes->addWidget(btnSairComplemento);
    v->addStretch();
    v->addLayout(botoes);
    return aba;
}

void frmFunci::ligarComplemento()
{
    connect(cmbBanco, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboPessoa(cmbBanco, lblBanco, QStringLiteral("7"), false, false, false);
    });
    connect(cmbCusto, &ui::Combo::abrindoLista, this, [this] {
        gfMontarComboFixa(cmbCusto, lblCusto, QStringLiteral("CentroCusto"), QStringLiteral("CentroCustoID"),
                          QStringLiteral("Codigo"), false, {}, false);
    });
    connect(cboMotivo, &ui::Combo::abrindoLista, this, [this] {
        gfMontarComboFixa(cboMotivo, lblMotivo, QStringLiteral("MotivoAcerto"), QStringLiteral("MotivoAcertoID"),
                          QStringLiteral("Descricao"), false, {}, false);
    });
    connect(cmbInstrucao, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboPesquisa(cmbInstrucao, lblInstrucao, QStringLiteral("GrauInstrucao"),
                              QStringLiteral("GrauInstrucaoID"), QStringLiteral("Descricao"), {}, false, false);
    });
    connect(cmbFuncao, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboPesquisa(cmbFuncao, lblFuncao, QStringLiteral("Funcao"), QStringLiteral("FuncaoID"),
                              QStringLiteral("Descricao"), {}, false, false);
    });
    connect(btnBuscarBanco, &QPushButton::clicked, this, [] { abrirJanela("frmBanco"); });
    connect(btnBuscarFuncao, &QPushButton::clicked, this, [] { abrirJanela("frmFunco"); });
    connect(btnBuscarInstrucao, &QPushButton::clicked, this, [] { abrirJanela("frmGraIn"); });
    connect(btnBuscarMotivo, &QPushButton::clicked, this, [] { abrirJanela("frmMotAc"); });
    connect(optTipo, &ui::GrupoOpcoes::clique, this, [this](int) { aplicarTipoContratacao(); });
    connect(chkPortadorDeficiencia, &QCheckBox::toggled, this, [this] { aplicarDeficiencia(); });
    connect(btnGravarComplemento, &QPushButton::clicked, this, &frmFunci::msAlterarComplemento);
    connect(btnSairComplemento, &QPushButton::clicked, this, [this] { descarregar(); });

    const std::initializer_list<QWidget*> enterGrava{
        cmbBanco, txtAgencia, txtNumeroConta, txtRegistro, txtInscricao, cmbCusto, txtDataAdmissao, txtDataDemissao,
        txtCTPS, txtSerieCTPS, txtDataCTPS, txtPercentualComissao, txtReservista, txtDataFerias, txtSalario,
        txtDataSalario, cmbInstrucao, cmbFuncao, txtDataFuncao, txtDataNascimento, txtNDependente, txtNaturalidade,
        txtNaturalidadeUF, txtTituloEleitor, txtTituloEleitorZona, txtTituloEleitorSecao, txtNCartaoVT,
        txtDeficiencia, txtMae, txtPai, optTipo->opcao(0), optTipo->opcao(1)};
    for (QWidget* w : enterGrava) ui::aoDigitar(w, [this](int& c) { gfAcionarBotao(btnGravarComplemento, c); });
    for (QWidget* w : enterGrava)
        if (!qobject_cast<QRadioButton*>(w)) ui::selecionarAoFocar(w);
}

void frmFunci::aplicarTipoContratacao()
{
    const bool clt = optTipo->marcado(0);
    for (QLineEdit* t : {static_cast<QLineEdit*>(txtCTPS), txtSerieCTPS}) {
        if (!clt) t->clear();
        t->setEnabled(clt);
        ui::definirCorFundo(t, clt ? ui::corFundoCampo() : ui::corFundo(fraContratacao));
    }
    lblCTPS->setEnabled(clt);
}

void frmFunci::aplicarDeficiencia()
{
    const bool tem = chkPortadorDeficiencia->isChecked();
    if (!tem) txtDeficiencia->clear();
    txtDeficiencia->setEnabled(tem);
    ui::definirCorFundo(txtDeficiencia, tem ? ui::corFundo(txtNumeroConta) : ui::corFundo(fraDeficiencia));
}

void frmFunci::msLimparComplemento()
{
    for (ui::Combo* c : {cmbBanco, cboSexo, cboMotivo, cmbInstrucao, cmbFuncao}) {
        if (c != cboSexo) c->limpar();
        c->definirIndice(-1);
        if (c->isEditable()) c->setEditText(QString());
    }
    chkPortadorDeficiencia->setChecked(false);
    for (QLineEdit* t : {txtAgencia, txtNumeroConta, txtRegistro, txtCTPS, txtSerieCTPS, txtReservista,
                         txtNDependente, txtNaturalidade, txtNaturalidadeUF, txtTituloEleitor, txtTituloEleitorZona,
                         txtTituloEleitorSecao, txtNCartaoVT, txtMae, txtPai, txtDeficiencia})
        t->clear();
    txtSalario->definirTexto(QString());
    optTipo->marcar(0);
    aplicarTipoContratacao();
    for (ui::CaixaMascara* d : {txtDataAdmissao, txtDataDemissao, txtDataCTPS, txtDataFerias, txtDataSalario,
                                txtDataFuncao})
        d->definirTexto(QString());
    txtInscricao->definirTexto(QString());
    txtPercentualComissao->definirTexto(ksComissaoVazia);
    aplicarDeficiencia();
}

void frmFunci::msMontarComplemento()
{
    const pessoas::DadosContratacao d = pessoas::lerContratacao(pessoaID_);
    if (d.temDadoBancario) {
        gfCarregarComboRegistro(cmbBanco, lblBanco, QStringLiteral("Pessoa"), QStringLiteral("PessoaID"),
                                QStringLiteral("Nome"), d.bancoID);
        txtAgencia->setText(d.agencia);
        txtNumeroConta->setText(d.numeroConta);
    }
    if (!d.temFuncionario) return;
    chkPortadorDeficiencia->setChecked(d.portadoraDeficiencia);
    txtSalario->definirTexto(d.salario ? gfTextoValor(*d.salario) : QString());
    txtPercentualComissao->definirTexto(gfTextoValor(d.percentualComissao));
    gfPosicionarCombo(cboSexo, d.sexo);
    txtInscricao->definirTexto(d.numeroInscricao);
    txtRegistro->setText(d.numeroRegistro);
    txtCTPS->setText(d.numeroCTPS);
    txtSerieCTPS->setText(d.serieCTPS);
    txtDataAdmissao->definirTexto(mostrarData(d.dataAdmissao));
    txtDataDemissao->definirTexto(mostrarData(d.dataDemissao));
    txtDataCTPS->definirTexto(mostrarData(d.dataCTPS));
    txtReservista->setText(d.numeroReservista);
    txtDataFerias->definirTexto(mostrarData(d.dataFerias));
    txtDataSalario->definirTexto(mostrarData(d.dataSalario));
    txtDataFuncao->definirTexto(mostrarData(d.dataFuncao));
    txtNDependente->setText(QString::number(d.numeroDependente));
    txtNaturalidade->setText(d.naturalidade);
    txtNaturalidadeUF->setText(d.naturalidadeUF);
    txtTituloEleitor->setText(d.tituloEleitor);
    txtTituloEleitorZona->setText(d.tituloEleitorZona);
    txtTituloEleitorSecao->setText(d.tituloEleitorSecao);
    txtNCartaoVT->setText(d.numeroCartaoVT);
    txtMae->setText(d.nomeMae);
    txtPai->setText(d.nomePai);
    txtDeficiencia->setText(d.descricaoDeficiencia);
    gfCarregarComboRegistro(cboMotivo, lblMotivo, QStringLiteral("MotivoAcerto"), QStringLiteral("MotivoAcertoID"),
                            QStringLiteral("Descricao"), d.motivoAcertoID);
    gfCarregarComboRegistro(cmbInstrucao, lblInstrucao, QStringLiteral("GrauInstrucao"),
                            QStringLiteral("GrauInstrucaoID"), QStringLiteral("Descricao"), d.grauInstrucaoID);
    gfCarregarComboRegistro(cmbFuncao, lblFuncao, QStringLiteral("Funcao"), QStringLiteral("FuncaoID"),
                            QStringLiteral("Descricao"), d.funcaoID);
    gfCarregarComboRegistro(cmbCusto, lblCusto, QStringLiteral("CentroCusto"), QStringLiteral("CentroCustoID"),
                            QStringLiteral("Codigo"), d.centroCustoID);
    optTipo->marcar(d.tipoContratacao == pessoas::kContratacaoCLT ? 0 : 1);
    aplicarTipoContratacao();
}

bool frmFunci::mfConsistirComplemento()
{
    const int n = giNivelExperiencia;
    const bool clt = optTipo->marcado(0);
    auto obrigatorio = [n](QWidget* campo, QWidget* rotulo) { return gfConsistirCampoObrigatorio(campo, rotulo, n); };
    auto numerico = [n](QWidget* campo, QWidget* rotulo) {
        return gfConsistirCampoObrigatorio(campo, rotulo, n) && gfConsistirCampoNumericoOpcional(campo, rotulo, n);
    };
    auto lista = [n](QWidget* campo, QWidget* rotulo) { return gfConsistirCampoLista(campo, rotulo, n); };
    auto data = [n](QWidget* campo, QWidget* rotulo) { return gfConsistirCampoData(campo, rotulo, n); };
    if (!lista(cmbBanco, lblBanco) || !obrigatorio(txtAgencia, lblAgencia) || !obrigatorio(txtNumeroConta, lblNumeroConta) || !obrigatorio(txtRegistro, lblRegistro) || !obrigatorio(txtInscricao, lblInscricao) || !lista(cmbCusto, lblCusto) || !data(txtDataAdmissao, lblDataAdmissao))
        return false;
    if (clt && (!obrigatorio(txtCTPS, lblCTPS) || !obrigatorio(txtSerieCTPS, lblCTPS) || !data(txtDataCTPS, lblDataCTPS)))
        return false;
    if (!txtDataDemissao->vazia() && (!gfConsistirCampoDataOpcional(txtDataDemissao, lblDataDemissao, n) || !gfConsistirPeriodo(txtDataAdmissao, txtDataDemissao, lblDataAdmissao, lblDataDemissao, n)))
        return false;
    if (!numerico(txtPercentualComissao, lblPercentualComissao)) return false;
    if (clt) {
        // The military-service certificate is asked of men only; a woman may leave it
        // empty, but a number given must be one.
        const bool homem = cboSexo->dadoSelecionado() == pessoas::kSexoMasculino;
        const bool reservista = homem ? numerico(txtReservista, lblReservista)
                                      : gfConsistirCampoNumericoOpcional(txtReservista, lblReservista, n);
        if (!reservista || !data(txtDataFerias, lblDataFerias)) return false;
    }
    if (!lista(cboSexo, lblSexo) || !numerico(txtSalario, lblSalario) || !data(txtDataSalario, lblDataSalario) || !lista(cboMotivo, lblMotivo) || !lista(cmbInstrucao, lblInstrucao) || !lista(cmbFuncao, lblFuncao) || !data(txtDataFuncao, lblDataFuncao) || !data(txtDataNascimento, lblDataNascimento) || !numerico(txtNDependente, lblNDependente))
        return false;
    if (clt && (!obrigatorio(txtNaturalidade, lblNaturalidade) || !obrigatorio(txtNaturalidadeUF, lblNaturalidade) || !numerico(txtTituloEleitor, lblTituloEleitor) || !numerico(txtTituloEleitorZona, lblTituloEleitor) || !numerico(txtTituloEleitorSecao, lblTituloEleitor) || !obrigatorio(txtMae, lblMae) || !obrigatorio(txtPai, lblPai)))
        return false;
    if (chkPortadorDeficiencia->isChecked()) {
        if (!gfConsistirCampoObrigatorio(txtDeficiencia, fraDeficiencia, n)) return false;
        ui::definirCorRotulo(fraDeficiencia, Qt::blue);
    }
    return true;
}

void frmFunci::msAlterarComplemento()
{
    ui::CursorOcupado cursor;
    if (!mfConsistirComplemento()) return;
    if (ui::dialogos().mensagem(QStringLiteral("Confirma a gravação ?"), ui::Botoes::SimNao, ui::Icone::Pergunta,
                                gsUsuario)
        != ui::Resposta::Sim)
        return;
    pessoas::DadosContratacao d;
    d.bancoID = cmbBanco->dadoSelecionado();
    d.agencia = txtAgencia->text();
    d.numeroConta = txtNumeroConta->text();
    d.tipoContratacao = optTipo->marcado(0) ? pessoas::kContratacaoCLT : pessoas::kContratacaoPrestador;
    d.portadoraDeficiencia = chkPortadorDeficiencia->isChecked();
    d.motivoAcertoID = cboMotivo->dadoSelecionado();
    d.sexo = int(cboSexo->dadoSelecionado());
    d.dataCTPS = lerData(txtDataCTPS);
    d.numeroReservista = txtReservista->text();
    d.dataFerias = lerData(txtDataFerias);
    d.salario = lerNumero(txtSalario->texto());
    d.dataSalario = lerData(txtDataSalario);
    d.dataFuncao = lerData(txtDataFuncao);
    d.numeroDependente = int(gfArredondar(lerNumero(txtNDependente->text()), 0));
    d.naturalidade = txtNaturalidade->text();
    d.naturalidadeUF = txtNaturalidadeUF->text();
    d.tituloEleitor = txtTituloEleitor->text();
    d.tituloEleitorZona = txtTituloEleitorZona->text();
    d.tituloEleitorSecao = txtTituloEleitorSecao->text();
    d.numeroCartaoVT = txtNCartaoVT->text();
    d.nomeMae = txtMae->text();
    d.nomePai = txtPai->text();
    d.descricaoDeficiencia = txtDeficiencia->text();
    d.centroCustoID = cmbCusto->dadoSelecionado();
    d.percentualComissao = lerNumero(txtPercentualComissao->texto());
    d.numeroInscricao = txtInscricao->textoSemMascara();
    d.numeroRegistro = txtRegistro->text();
    d.numeroCTPS = txtCTPS->text();
    d.serieCTPS = txtSerieCTPS->text();
    d.dataAdmissao = lerData(txtDataAdmissao);
    d.dataDemissao = lerData(txtDataDemissao);
    d.grauInstrucaoID = cmbInstrucao->dadoSelecionado();
    d.funcaoID = cmbFuncao->dadoSelecionado();
    d.dataNascimento = lerData(txtDataNascimento);
    comum::mostrarResultado(pessoas::gravarContratacao(pessoaID_, d, permissao()), this);
    cmbBanco->setFocus();
}
