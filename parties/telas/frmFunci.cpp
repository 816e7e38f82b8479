#include "parties/telas/frmFunci.h"

#include "parties/funcionario.h"
#include "parties/telas/painel_endereco.h"

#include "common/globais.h"
#include "common/opcoes.h"
#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/telas/tela.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cores.h"
#include "platform/ui/grade.h"
#include "platform/ui/grupos.h"
#include "platform/ui/janelas.h"
#include "platform/ui/tag.h"
#include "platform/ui/teclado.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

constexpr int kAbaComplemento = 1;
constexpr int kAbaEndereco = 2;
constexpr int kAbaAtividades = 3;
constexpr int kAbaAcademico = 4;
constexpr int kAbaEmpresas = 5;

QRadioButton* opcao(ui::GrupoOpcoes* grupo, int indice, const char* nome, const QString& texto, QWidget* pai)
{
    auto* o = new QRadioButton(texto, pai);
    o->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(nome)).arg(indice));
    grupo->adicionar(indice, o);
    return o;
}

ui::Combo* comboFunci(const char* nome, QWidget* pai, bool editavel = true)
{
    auto* c = new ui::Combo(pai, editavel);
    c->setObjectName(QLatin1String(nome));
    return c;
}

void abrirJanelaFunci(const char* nome)
{
    if (ui::Formulario* f = ui::criarJanela(QLatin1String(nome))) f->mostrar();
}

} // namespace

frmFunci::frmFunci(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmFunci"));
    setWindowTitle(QStringLiteral("Funcionários / Colaboradores / Responsáveis"));
    auto* principal = new QVBoxLayout(this);
    lblTitulo = ui::rotulo("lblTitulo", QStringLiteral("Manutenção no Cadastro de Pessoas/Auxiliares"), this);
    principal->addWidget(lblTitulo);
    SSTab1 = ui::criar<QTabWidget>("SSTab1", this);
    SSTab1->addTab(montarGeral(), QStringLiteral("Dados Gerais"));
    SSTab1->addTab(montarComplemento(), QStringLiteral("Complementares"));
    SSTab1->addTab(montarEndereco(), QStringLiteral("Endereço"));
    SSTab1->addTab(montarAtividades(), QStringLiteral("Atividades"));
    SSTab1->addTab(montarHistorico(), QStringLiteral("Acadêmico"));
    SSTab1->addTab(montarEmpresas(), QStringLiteral("Empresas"));
    principal->addWidget(SSTab1);
    ligarGeral();
    ligarComplemento();
    ligarEndereco();
    ligarListas();
}

QWidget* frmFunci::montarGeral()
{
    auto* aba = new QWidget;
    auto* v = new QVBoxLayout(aba);
    auto* g = new QGridLayout;
    optTipoPessoa = new ui::GrupoOpcoes(this);
    auto* tipos = new QHBoxLayout;
    tipos->addWidget(opcao(optTipoPessoa, 0, "optTipoPessoa", QStringLiteral("Física"), aba));
    tipos->addWidget(opcao(optTipoPessoa, 1, "optTipoPessoa", QStringLiteral("Jurídica"), aba));
    lblCodigo = ui::rotulo("lblCodigo", QStringLiteral("Código"), aba);
    txtCodigo = ui::caixa("txtCodigo", aba, 15);
    btnBuscarCodigo = ui::botao("btnBuscarCodigo", QStringLiteral("..."), aba);
    lblCNPJ = ui::rotulo("lblCNPJ", QStringLiteral("C.P.F."), aba);
    txtCNPJ = new ui::CaixaMascara(QLatin1String(ui::mascara::Cpf), aba);
    txtCNPJ->setObjectName(QStringLiteral("txtCNPJ"));
    btnBuscarCNPJ = ui::botao("btnBuscarCNPJ", QStringLiteral("..."), aba);
    lblRazao = ui::rotulo("lblRazao", QStringLiteral("Nome"), aba);
    cmbRazao = comboFunci("cmbRazao", aba);
    lblFantasia = ui::rotulo("lblFantasia", QStringLiteral("Fantasia"), aba);
    txtFantasia = ui::caixa("txtFantasia", aba, 50);
    lblIE = ui::rotulo("lblIE", QStringLiteral("R.G."), aba);
    txtIE = ui::caixa("txtIE", aba, 30);
    lblCCM = ui::rotulo("lblCCM", QStringLiteral("Inscr. Municipal"), aba);
    txtCCM = ui::caixa("txtCCM", aba, 30);
    lblContato = ui::rotulo("lblContato", QStringLiteral("Contato"), aba);
    txtContato = ui::caixa("txtContato", aba, 50);
    lblEmail = ui::rotulo("lblEmail", QStringLiteral("E-mail"), aba);
    txtEmail = ui::caixa("txtEmail", aba, 100);
    lblAtividade = ui::rotulo("lblAtividade", QStringLiteral("Est. Civil"), aba);
    cmbAtividade = comboFunci("cmbAtividade", aba, false);
    btnBuscarAtividade = ui::botao("btnBuscarAtividade", QStringLiteral("..."), aba);

    g->addLayout(tipos, 0, 0, 1, 2);
    g->addWidget(lblCodigo, 0, 2);
    g->addWidget(txtCodigo, 0, 3);
    g->addWidget(btnBuscarCodigo, 0, 4);
    g->addWidget(lblCNPJ, 1, 0);
    g->addWidget(txtCNPJ, 1, 1);
    g->addWidget(btnBuscarCNPJ, 1, 2);
    g->addWidget(lblRazao, 2, 0);
    g->addWidget(cmbRazao, 2, 1, 1, 4);
    g->addWidget(lblFantasia, 3, 0);
    g->addWidget(txtFantasia, 3, 1, 1, 4);
    g->addWidget(lblIE, 4, 0);
    g->addWidget(txtIE, 4, 1);
    g->addWidget(lblCCM, 4, 2);
    g->addWidget(txtCCM, 4, 3, 1, 2);
    g->addWidget(lblContato, 5, 0);
    g->addWidget(txtContato, 5, 1);
    g->addWidget(lblEmail, 5, 2);
    g->addWidget(txtEmail, 5, 3, 1, 2);
    g->addWidget(lblAtividade, 6, 0);
    g->addWidget(cmbAtividade, 6, 1);
    g->addWidget(btnBuscarAtividade, 6, 2);
    v->addLayout(g);

    auto* meio = new QHBoxLayout;
    fraClasse = ui::criar<QGroupBox>("fraClasse", aba);
    fraClasse->setTitle(QStringLiteral("Classe"));
    auto* lc = new QGridLayout(fraClasse);
    chkFuncionario = ui::marca("chkFuncionario", QStringLiteral("Funcionário"), fraClasse);
    chkColaborador = ui::marca("chkColaborador", QStringLiteral("Colaborador"), fraClasse);
    chkComprador = ui::marca("chkComprador", QStringLiteral("Comprador"), fraClasse);
    chkVendedor = ui::marca("chkVendedor", QStringLiteral("Vendedor"), fraClasse);
    chkResponsavel = ui::marca("chkResponsavel", QStringLiteral("Responsável"), fraClasse);
    int i = 0;
    for (QCheckBox* c : {chkFuncionario, chkColaborador, chkComprador, chkVendedor, chkResponsavel}) {
        lc->addWidget(c, i / 3, i % 3);
        ++i;
    }
    fraSituacao = ui::criar<QGroupBox>("fraSituacao", aba);
    fraSituacao->setTitle(QStringLiteral("Situação"));
    auto* ls = new QVBoxLayout(fraSituacao);
    chkDesabilitado = ui::marca("chkDesabilitado", QStringLiteral("Inativo"), fraSituacao);
    ls->addWidget(chkDesabilitado);
    fraFoto = ui::criar<QGroupBox>("fraFoto", aba);
    auto* lf = new QGridLayout(fraFoto);
    imgLogo = ui::criar<QLabel>("imgLogo", fraFoto);
    imgLogo->setFixedSize(110, 110);
    imgLogo->setScaledContents(true);
    imgLogo->setFrameShape(QFrame::Box);
    btnInserirFoto = ui::botao("btnInserirFoto", QStringLiteral("Inserir"), fraFoto);
    btnInserirFoto->setToolTip(QStringLiteral("Busca e insere a imagem."));
    btnExcluirFoto = ui::botao("btnExcluirFoto", QStringLiteral("Excluir"), fraFoto);
    btnExcluirFoto->setToolTip(QStringLiteral("Excluir a imagem selecionada."));
    lf->addWidget(imgLogo, 0, 0, 2, 1);
    lf->addWidget(btnInserirFoto, 0, 1);
    lf->addWidget(btnExcluirFoto, 1, 1);
    meio->addWidget(fraClasse);
    meio->addWidget(fraSituacao);
    meio->addWidget(fraFoto);
    v->addLayout(meio);

    fraObservacao = ui::criar<QGroupBox>("fraObservacao", aba);
    fraObservacao->setTitle(QStringLiteral("Observação"));
    auto* lo = new QVBoxLayout(fraObservacao);
    txtObservacao = ui::caixa("txtObservacao", fraObservacao, 150); // the column's width
    lo->addWidget(txtObservacao);
    v->addWidget(fraObservacao);

    auto* botoes = new QHBoxLayout;
    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), aba);
    btnExcluir = ui::botao("btnExcluir", QStringLiteral("&Excluir"), aba);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), aba);
    btnImprimir = ui::botao("btnImprimir", QStringLiteral("&Imprimir"), aba);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), aba);
    for (QPushButton* b : {btnGravar, btnExcluir, btnLimpar, btnImprimir, btnSair}) botoes->addWidget(b);
    v->addStretch();
    v->addLayout(botoes);
    return aba;
}

void frmFunci::ligarGeral()
{
    connect(optTipoPessoa, &ui::GrupoOpcoes::clique, this, [this](int) { aplicarTipoPessoa(); });
    connect(cmbRazao, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboPessoa(cmbRazao, lblRazao, QStringLiteral("2,3,9,10,11"), false, false, false);
    });
    connect(cmbRazao, &ui::Combo::clique, this, [this] {
        if (ui::Combo::navegandoComSetas() || cmbRazao->indice() < 0) return;
        msMontar(cmbRazao->dadoSelecionado(), {}, {});
    });
    ui::aoTeclar(cmbRazao, [this](int& c, Qt::KeyboardModifiers) {
        if (c == ui::tecla::F5 && cmbRazao->indice() >= 0) msMontar(cmbRazao->dadoSelecionado(), {}, {});
    });
    connect(btnBuscarCodigo, &QPushButton::clicked, this, [this] {
        if (gfConsistirCampoObrigatorio(txtCodigo, lblCodigo, 0)) msMontar(0, txtCodigo->text(), {});
    });
    connect(btnBuscarCNPJ, &QPushButton::clicked, this, [this] {
        if (gfConsistirCampoObrigatorio(txtCNPJ, lblCNPJ, giNivelExperiencia) && gfConsistirCampoNumericoOpcional(txtCNPJ, lblCNPJ, giNivelExperiencia))
            msMontar(0, {}, txtCNPJ->textoSemMascara());
    });
    connect(cmbAtividade, &ui::Combo::abrindoLista, this, [this] {
        if (optTipoPessoa->marcado(1))
            gfMontarComboFixa(cmbAtividade, lblAtividade, QStringLiteral("AtividadeComercial"),
                              QStringLiteral("AtividadeComercialID"), QStringLiteral("Descricao"), false, {}, false);
        else
            gfMontarComboFixa(cmbAtividade, lblAtividade, QStringLiteral("EstadoCivil"),
                              QStringLiteral("EstadoCivilID"), QStringLiteral("Descricao"), false, {}, false);
    });
    connect(btnBuscarAtividade, &QPushButton::clicked, this,
            [this] { abrirJanelaFunci(optTipoPessoa->marcado(1) ? "frmativi" : "frmEstCi"); });
    connect(btnInserirFoto, &QPushButton::clicked, this, &frmFunci::inserirFoto);
    connect(btnExcluirFoto, &QPushButton::clicked, this, [this] { carregarFoto(QString()); });
    connect(btnGravar, &QPushButton::clicked, this, &frmFunci::msGravar);
    connect(btnExcluir, &QPushButton::clicked, this, &frmFunci::msExcluir);
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        txtCNPJ->setFocus();
    });
    connect(btnImprimir, &QPushButton::clicked, this, &frmFunci::msImprimir);
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });

    // Enter after the CPF/CNPJ looks the employee up, as its button does; elsewhere it saves.
    ui::aoDigitar(txtCNPJ, [this](int& c) { gfAcionarBotao(btnBuscarCNPJ, c); });
    QList<QWidget*> enterGrava{txtCodigo, cmbRazao, txtFantasia, txtIE, txtCCM, txtContato, txtEmail,
                               cmbAtividade};
    for (QCheckBox* c : {chkFuncionario, chkColaborador, chkComprador, chkVendedor, chkResponsavel}) enterGrava << c;
    for (QWidget* w : enterGrava) ui::aoDigitar(w, [this](int& c) { gfAcionarBotao(btnGravar, c); });
    for (QWidget* w : std::initializer_list<QWidget*>{txtCNPJ, txtCodigo, cmbRazao, txtFantasia, txtIE, txtCCM,
                                                      txtContato, txtEmail, txtObservacao})
        ui::selecionarAoFocar(w);
}

void frmFunci::aoCarregar()
{
    gfCentralizarFormulario(this);
    msLimpar();
    cboSexo->limpar();
    cboSexo->adicionarItem(QStringLiteral("Masculino"), 1);
    cboSexo->adicionarItem(QStringLiteral("Feminino"), 2);
    cboSexo->definirIndice(-1);
}

qint16 frmFunci::permissao() const { return qint16(tag().toInt()); }

void frmFunci::aplicarTipoPessoa()
{
    const bool juridica = optTipoPessoa->marcado(1);
    lblIE->setText(juridica ? QStringLiteral("I.E.") : QStringLiteral("R.G."));
    lblCNPJ->setText(juridica ? QStringLiteral("C.N.P.J.") : QStringLiteral("C.P.F."));
    lblRazao->setText(juridica ? QStringLiteral("Razão") : QStringLiteral("Nome"));
    lblAtividade->setText(juridica ? QStringLiteral("Atividade") : QStringLiteral("Est. Civil"));
    lblDataNascimento->setText(juridica ? QStringLiteral("Fundação") : QStringLiteral("Nascimento"));
    for (auto [campo, rotulo] : {std::pair<QLineEdit*, QLabel*>{txtFantasia, lblFantasia}, {txtCCM, lblCCM}, {txtContato, lblContato}}) {
        if (!juridica) campo->clear();
        campo->setEnabled(juridica);
        rotulo->setEnabled(juridica);
        ui::definirCorFundo(campo, juridica ? ui::corFundoCampo() : palette().color(QPalette::Button));
    }
    const QString digitos = txtCNPJ->textoSemMascara();
    txtCNPJ->definirMascara(QLatin1String(juridica ? ui::mascara::Cnpj : ui::mascara::Cpf));
    txtCNPJ->definirTexto(digitos);
    cmbAtividade->limpar();
    cmbAtividade->definirIndice(-1);
}

void frmFunci::montarCentrosCusto()
{
    cmbCusto->limpar();
    gfMontarComboFixa(cmbCusto, lblCusto, QStringLiteral("CentroCusto"), QStringLiteral("CentroCustoID"),
                      QStringLiteral("Codigo"), false, {}, false);
    cmbCusto->definirIndice(cmbCusto->quantidade() > 0 ? 0 : -1);
}

bool frmFunci::permiteAlterarDocumento() const { return gfPegarPermitirAlterarCnpjCpf(); }

void frmFunci::focarDocumento()
{
    if (txtCNPJ->isEnabled())
        txtCNPJ->setFocus();
    else
        txtCodigo->setFocus();
}

void frmFunci::habilitarAbas(bool pbResponsavel)
{
    for (int a : {kAbaComplemento, kAbaEndereco, kAbaAtividades}) SSTab1->setTabEnabled(a, true);
    SSTab1->setTabEnabled(kAbaAcademico, optTipoPessoa->marcado(0));
    SSTab1->setTabEnabled(kAbaEmpresas, pbResponsavel);
}

void frmFunci::habilitarGravarAbas(bool pbHabilitar)
{
    for (QPushButton* b : {endereco->btnGravar, btnGravarComplemento, btnGravarAtividade, btnGravarHistorico,
                           btnGravarEmpresa})
        b->setEnabled(pbHabilitar);
}

void frmFunci::msMontarTipoPessoa()
{
    for (QCheckBox* c : {chkFuncionario, chkColaborador, chkComprador, chkVendedor, chkResponsavel})
        c->setChecked(false);
    for (int classe : pessoas::classesPessoa(pessoaID_)) {
        switch (classe) {
        case pessoas::kClasseFuncionario: chkFuncionario->setChecked(true); break;
        case pessoas::kClasseColaborador: chkColaborador->setChecked(true); break;
        case pessoas::kClasseComprador: chkComprador->setChecked(true); break;
        case pessoas::kClasseVendedor: chkVendedor->setChecked(true); break;
        case pessoas::kClasseResponsavel:
            chkResponsavel->setChecked(true);
            SSTab1->setTabEnabled(kAbaEmpresas, true);
            btnGravarEmpresa->setEnabled(true);
            break;
        default: break;
        }
    }
}

void frmFunci::msLimpar()
{
    gfMostrarMensagemRodape(QString());
    for (int a = kAbaComplemento; a <= kAbaEmpresas; ++a) SSTab1->setTabEnabled(a, false);
    montarCentrosCusto();
    optTipoPessoa->marcar(0);
    aplicarTipoPessoa();
    chkDesabilitado->setChecked(false);
    txtCNPJ->definirTexto(QString());
    txtCodigo->clear();
    ui::definirTag(txtCodigo, QString());
    cmbRazao->limpar();
    cmbRazao->setEditText(QString());
    pessoaID_ = 0;
    cmbRazao->definirTag(QString());
    for (QLineEdit* t : {txtFantasia, txtIE, txtCCM, txtContato, txtEmail, txtObservacao}) t->clear();
    txtDataNascimento->definirTexto(QString());
    cmbAtividade->definirIndice(-1);
    carregarFoto(QString());
    for (QCheckBox* c : {chkFuncionario, chkColaborador, chkComprador, chkVendedor, chkResponsavel})
        c->setChecked(false);
    msLimparHistorico();
    msLimparAtividade();
    msLimparEmpresa();
    msLimparComplemento();
    msLimparEndereco();
    msMontarGridAtividade();
    msMontarGridHistorico();
    msMontarGridEmpresas();
    txtCNPJ->setEnabled(true);
    btnExcluir->setEnabled(false);
    btnImprimir->setEnabled(false);
    habilitarGravarAbas(false);
    for (QPushButton* b : {endereco->btnExcluir, btnExcluirAtividade, btnExcluirHistorico, btnExcluirEmpresa})
        b->setEnabled(false);
}

void frmFunci::msMontar(long plPessoaID, const QString& psCodigo, const QString& psCpfCnpj)
{
    btnExcluir->setEnabled(false);
    habilitarGravarAbas(false);
    const auto lido = pessoas::lerFuncionario(plPessoaID, psCodigo, psCpfCnpj);
    if (!lido) {
        msLimpar();
        txtCNPJ->setFocus();
        ui::definirCorTexto(lblCodigo, kCorFalhaCampo);
        gfMostrarMensagemRodape(QStringLiteral("Funcionário / Colaborador não encontrado na base de dados"));
        return;
    }
    const pessoas::DadosFuncionario& d = *lido;
    btnExcluir->setEnabled(true);
    btnImprimir->setEnabled(true);
    habilitarGravarAbas(true);
    // Nothing of the party shown before may stay on the other tabs.
    msLimparComplemento();
    msLimparEndereco();
    msLimparAtividade();
    msLimparHistorico();
    msLimparEmpresa();
    txtCodigo->setText(d.codigo);
    chkDesabilitado->setChecked(d.desabilitado);
    pessoaID_ = d.pessoaID;
    cmbRazao->definirTag(d.pessoaID);
    cmbRazao->setEditText(d.nome);
    const bool juridica = d.tipoPessoa == pessoas::kPessoaJuridica;
    optTipoPessoa->marcar(juridica ? 1 : 0);
    aplicarTipoPessoa();
    if (juridica) {
        txtFantasia->setText(d.nomeFantasia);
        txtCCM->setText(d.ccm);
        txtContato->setText(d.nomeContato);
        gfCarregarComboRegistro(cmbAtividade, lblAtividade, QStringLiteral("AtividadeComercial"),
                                QStringLiteral("AtividadeComercialID"), QStringLiteral("Descricao"),
                                d.atividadeComercialID);
    } else {
        gfCarregarComboRegistro(cmbAtividade, lblAtividade, QStringLiteral("EstadoCivil"),
                                QStringLiteral("EstadoCivilID"), QStringLiteral("Descricao"), d.estadoCivilID);
    }
    habilitarAbas(false);
    txtCNPJ->definirTexto(d.cpfCnpj);
    txtEmail->setText(d.email);
    if (d.dataNascimento.isValid())
        txtDataNascimento->definirTexto(d.dataNascimento.toString(QStringLiteral("dd/MM/yyyy")));
    txtIE->setText(d.ieRg);
    txtObservacao->setText(d.observacao);
    msMontarTipoPessoa();
    ui::definirCorTexto(lblCodigo, Qt::black);
    carregarFoto(d.caminhoFoto);
    txtCNPJ->setEnabled(permiteAlterarDocumento());
    focarDocumento();
    if (pessoaID_ > 0) {
        msMontarGridAtividade();
        msMontarGridHistorico();
        msMontarComplemento();
        msMontarEndereco();
        msMontarGridEmpresas();
    }
}
