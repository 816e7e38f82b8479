#include "transactions/telas/frmTrVen.h"

#include "calc/leitores_documento.h"
#include "common/consultas.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/opcoes.h"
#include "common/telas/abertura.h"
#include "common/telas/checagens.h"
#include "common/telas/codigos.h"
#include "common/telas/combos.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cores.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/janelas.h"
#include "platform/ui/tag.h"
#include "platform/ui/teclado.h"
#include "transactions/telas/campos_tela.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using transacoes::numeroDigitado;

namespace {

// ModalidadeFrete "9 - Sem frete".
constexpr long kSemFrete = 9;

// The permission the opener hands over.
// The opener's permission, taken when the screen loads.
qint16 gPermissaoChamador = 0;

QString valorTrVen(double v) { return gfFormatarValor(v); }
QString valorTrVen(const std::optional<double>& v) { return v ? gfFormatarValor(*v) : QString(); }

// A caption and its box side by side; the caption is returned for the checks.
template <class W>
QLabel* par(QGridLayout* g, int linha, int coluna, const char* nome, const char* legenda, W* campo, QWidget* pai)
{
    QLabel* l = ui::rotulo(nome, QString::fromUtf8(legenda), pai);
    g->addWidget(l, linha, coluna);
    g->addWidget(campo, linha, coluna + 1);
    return l;
}

QLineEdit* numeroTrVen(const char* nome, QWidget* pai)
{
    auto* c = ui::caixa(nome, pai);
    c->setAlignment(Qt::AlignRight);
    c->setMaximumWidth(120);
    return c;
}

std::optional<double> opcional(const QLineEdit* c)
{
    if (c->text().trimmed().isEmpty()) return std::nullopt;
    return numeroDigitado(c->text());
}

} // namespace

frmTrVen::frmTrVen(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmTrVen"));
    setWindowTitle(QStringLiteral("Transporte e Resumo da Transação"));
    definirFilhoMdi(false);
    definirPreviaTeclado(true);
    montarLayout();
    ligarEventos();
}

void frmTrVen::definirPermissaoChamador(qint16 piPermissao)
{
    comum::definirParametros({.permissaoChamador = piPermissao});
}

void frmTrVen::msPreenderDadosTransporte()
{
    if (transacao() > 0) mostrarVolumes(transacoes::msPreenderDadosTransporte(transacao()));
}

bool frmTrVen::receberVolumes(long plTransacaoId, const transacoes::VolumesTransporte& v)
{
    if (!carregado() || transacao() != plTransacaoId || plTransacaoId <= 0) return false;
    mostrarVolumes(v);
    return true;
}

long frmTrVen::transacao() const { return ui::tag(fraPrinc).toLong(); }

void frmTrVen::montarLayout()
{
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(ui::rotulo("lblTitulo", "Informações de Transporte, Exterior e Resumo da Transação", this));
    QGridLayout* gp = nullptr;
    fraPrinc = ui::molduraGrade("fraPrinc", QString(), this, gp);
    QGridLayout* l = nullptr;

    auto* transporte = ui::molduraGrade("fraTransporte", QStringLiteral("Dados de Transporte"), fraPrinc, l);
    cmbTransportador = ui::criar<ui::Combo>("cmbTransportador", transporte);
    txtTransportador = ui::caixa("txtTransportador", transporte, 18);
    btnRaioTransportador = ui::botao("btnRaioTransportador", "»", transporte);
    btnLimparTransportadora = ui::botao("btnLimparTransportadora", "x", transporte);
    lblTransportador = ui::rotulo("lblTransportador", "Transportadora", transporte);
    l->addWidget(lblTransportador, 0, 0);
    l->addWidget(txtTransportador, 0, 1);
    l->addWidget(btnRaioTransportador, 0, 2);
    l->addWidget(cmbTransportador, 0, 3);
    l->addWidget(btnLimparTransportadora, 0, 4);
    cboFrete = ui::lista("cboFrete", transporte);
    lblFrete = par(l, 1, 0, "lblFrete", "Modalidade do Frete", cboFrete, transporte);
    gp->addWidget(transporte, 0, 0, 1, 2);

    auto* veiculo = ui::molduraGrade("fraVeiculo", QStringLiteral("Veiculo"), fraPrinc, l);
    txtPlaca = ui::caixa("txtPlaca", veiculo, 10);
    par(l, 0, 0, "lblPlaca", "Placa", txtPlaca, veiculo);
    txtUf = ui::caixa("txtUf", veiculo, 2);
    lblUf = par(l, 0, 2, "lblUf", "Estado (UF)", txtUf, veiculo);
    gp->addWidget(veiculo, 1, 0);

    auto* volume = ui::molduraGrade("fraVolume", QStringLiteral("Dados de Volume"), fraPrinc, l);
    txtQtde = ui::caixa("txtQtde", volume, 20);
    par(l, 0, 0, "lblQtde", "Qtde.", txtQtde, volume);
    txtEspecie = ui::caixa("txtEspecie", volume, 20);
    par(l, 0, 2, "lblEspecie", "Espécie", txtEspecie, volume);
    txtMarca = ui::caixa("txtMarca", volume, 20);
    par(l, 0, 4, "lblMarca", "Marca", txtMarca, volume);
    txtNum = ui::caixa("txtNum", volume, 20);
    par(l, 1, 0, "lblNum", "Número", txtNum, volume);
    txtPesoBruto = numeroTrVen("txtPesoBruto", volume);
    lblPesoBruto = par(l, 1, 2, "lblPesoBruto", "Peso Bruto", txtPesoBruto, volume);
    txtPesoLiquido = numeroTrVen("txtPesoLiquido", volume);
    lblPesoLiquido = par(l, 1, 4, "lblPesoLiquido", "Peso Líq.", txtPesoLiquido, volume);
    gp->addWidget(volume, 1, 1);

    auto* tributos = ui::molduraGrade("fraTributos", QStringLiteral("Valor Aprox.Tributos"), fraPrinc, l);
    panPercentualImpostos = ui::painel("panPercentualImpostos", tributos, Qt::AlignRight | Qt::AlignVCenter);
    par(l, 0, 0, "lblPercentualImpostos", "Percentual", panPercentualImpostos, tributos);
    panImpostos = ui::painel("panImpostos", tributos, Qt::AlignRight | Qt::AlignVCenter);
    par(l, 0, 2, "lblImpostos", "Valor Total", panImpostos, tributos);
    gp->addWidget(tributos, 2, 0);

    fraExportacao = ui::molduraGrade("fraExportacao", QStringLiteral("Exportação"), fraPrinc, l);
    cmbUFExportacao = ui::criar<ui::Combo>("cmbUFExportacao", fraExportacao);
    lblUFExportacao = par(l, 0, 0, "lblUFExportacao", "UF de Embarque", cmbUFExportacao, fraExportacao);
    txtLocalEmbarque = ui::caixa("txtLocalEmbarque", fraExportacao, 255);
    lblLocalEmbarque = par(l, 0, 2, "lblLocalEmbarque", "Local de Embarque", txtLocalEmbarque, fraExportacao);
    gp->addWidget(fraExportacao, 2, 1);

    auto* outros = ui::molduraGrade("fraOutrosImpostos", QStringLiteral("Outros Impostos"), fraPrinc, l);
    const struct {
        const char* nome;
        const char* legenda;
        QLineEdit** campo;
    } impostos[] = {{"txtValorPIS", "PIS/PASEP", &txtValorPIS},
                    {"txtValorCOFINS", "COFINS", &txtValorCOFINS},
                    {"txtBaseIIe", "BC Imp.Ex/Importação", &txtBaseIIe},
                    {"txtIIe", "Imposto Ex/Importação", &txtIIe},
                    {"txtDespesasAduaneiras", "Despesas Aduaneiras", &txtDespesasAduaneiras},
                    {"txtIOF", "Imp. s/Op.  Financeira", &txtIOF}};
    for (int i = 0; i < 6; ++i) {
        *impostos[i].campo = numeroTrVen(impostos[i].nome, outros);
        par(l, i / 2, (i % 2) * 2, (QByteArray("lbl") + QByteArray(impostos[i].nome).mid(3)).constData(),
            impostos[i].legenda, *impostos[i].campo, outros);
    }
    gp->addWidget(outros, 3, 0);

    fraResumo = ui::molduraGrade("fraResumo", QStringLiteral("Resumo da Transação"), fraPrinc, l);
    panTotalProdutos = ui::painel("panTotalProdutos", fraResumo, Qt::AlignRight | Qt::AlignVCenter);
    panValorDesconto = ui::painel("panValorDesconto", fraResumo, Qt::AlignRight | Qt::AlignVCenter);
    panTotalTransacao = ui::painel("panTotalTransacao", fraResumo, Qt::AlignRight | Qt::AlignVCenter);
    const struct {
        const char* nome;
        const char* legenda;
        QLineEdit** campo;
    } resumo[] = {{"txtTotalServicos", "Total Serviços", &txtTotalServicos},
                  {"txtBaseICMS", "Base Calc. ICMS", &txtBaseICMS},
                  {"txtValorICMS", "Valor do  ICMS", &txtValorICMS},
                  {"txtBaseICMSSubst", "Base ICMS Subst.", &txtBaseICMSSubst},
                  {"txtValorICMSSubst", "Valor ICMS Subst.", &txtValorICMSSubst},
                  {"txtValorFrete", "Valor do Frete", &txtValorFrete},
                  {"txtSeguro", "Valor do Seguro", &txtSeguro},
                  {"txtDespesa", "Outras Despesas", &txtDespesa},
                  {"txtValorTotalIPI", "ValorTotal do IPI", &txtValorTotalIPI},
                  {"txtIIeIE", "Valor do I.I./I.E.", &txtIIeIE},
                  {"txtValorICMSZFM", "ICMS ZFM (-) ", &txtValorICMSZFM}};
    par(l, 0, 0, "lblTotalProdutos", "Total dos Produtos", panTotalProdutos, fraResumo);
    for (int i = 0; i < 11; ++i) {
        *resumo[i].campo = numeroTrVen(resumo[i].nome, fraResumo);
        par(l, (i + 1) / 2, ((i + 1) % 2) * 2, (QByteArray("lbl") + QByteArray(resumo[i].nome).mid(3)).constData(),
            resumo[i].legenda, *resumo[i].campo, fraResumo);
    }
    // The header's ICMS, ICMS-ST, IPI and ICMS ZFM are the sums of its lines, which the totals
    // write again on every change: they are shown, not typed.
    for (QLineEdit* c :
         {txtBaseICMS, txtValorICMS, txtBaseICMSSubst, txtValorICMSSubst, txtValorTotalIPI, txtValorICMSZFM})
        c->setReadOnly(true);
    par(l, 6, 0, "lblValorDesconto", "Desconto (-)", panValorDesconto, fraResumo);
    par(l, 6, 2, "lblTotalTransacao", "Total da Transação", panTotalTransacao, fraResumo);
    gp->addWidget(fraResumo, 3, 1);

    auto* fisco =
        ui::molduraGrade("fraFisco",
                         QStringLiteral("Informações p/Fisco (Pressione F2 para consultar o cadastro de observações)"),
                         fraPrinc, l);
    txtOutros = ui::criar<QPlainTextEdit>("txtOutros", fisco);
    txtOutros->setMaximumHeight(60);
    l->addWidget(txtOutros, 0, 0);
    gp->addWidget(fisco, 4, 0, 1, 2);
    principal->addWidget(fraPrinc);

    auto* botoes = new QHBoxLayout;
    btnGerarRomaneio = ui::botao("btnGerarRomaneio", "Romaneio", this);
    btnGravar = ui::botao("btnGravar", "&Gravar", this);
    btnLimpar = ui::botao("btnLimpar", "&Limpar", this);
    btnPreencher = ui::botao("btnPreencher", "&Preencher", this);
    btnSair = ui::botao("btnSair", "&Sair", this);
    botoes->addWidget(btnGerarRomaneio);
    botoes->addStretch();
    for (QPushButton* b : {btnGravar, btnLimpar, btnPreencher, btnSair}) botoes->addWidget(b);
    principal->addLayout(botoes);
}

void frmTrVen::ligarEventos()
{
    connect(btnGravar, &QPushButton::clicked, this, &frmTrVen::gravar);
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        ui::focarSePuder(cmbTransportador);
    });
    connect(btnPreencher, &QPushButton::clicked, this, [this] { msPreenderDadosTransporte(); });
    connect(btnGerarRomaneio, &QPushButton::clicked, this, &frmTrVen::gerarRomaneio);
    connect(btnRaioTransportador, &QPushButton::clicked, this, &frmTrVen::buscarTransportador);
    ui::enterPressiona(txtTransportador, btnRaioTransportador);
    connect(btnLimparTransportadora, &QPushButton::clicked, this, [this] {
        cmbTransportador->limpar();
        cmbTransportador->definirTexto(QString());
        cmbTransportador->definirTag(QString());
        txtTransportador->clear();
    });
    connect(cmbTransportador, &ui::Combo::abrindoLista, this, [this] {
        gfMontarComboPessoa(cmbTransportador, lblTransportador, QStringLiteral("6"), true, false, false);
    });
    cmbTransportador->definirEnterClica(true);
    connect(cmbTransportador, &ui::Combo::clique, this, [this] {
        cmbTransportador->definirTag(0L);
        if (ui::Combo::navegandoComSetas() || cmbTransportador->indice() < 0) return;
        escolherTransportador(cmbTransportador->dadoSelecionado());
    });
    connect(cboFrete, &ui::Combo::abrindoLista, this, [this] {
        gfMontarComboFixa(cboFrete, lblFrete, QStringLiteral("ModalidadeFrete"), QStringLiteral("ModalidadeFreteID"),
                          QStringLiteral("ModalidadeFreteID"), false, QStringLiteral("Descricao"), true);
    });
    // A refusal for want of a carrier no longer stands once the goods travel without freight.
    connect(cboFrete, &ui::Combo::clique, this, [this] {
        if (cboFrete->indice() >= 0 && cboFrete->dadoSelecionado() == kSemFrete) gfMarcarCampoCorreto(lblTransportador);
    });
    connect(cmbUFExportacao, &ui::Combo::abrindoLista, this, [this] {
        cmbUFExportacao->definirTag(0L);
        gfMontarComboPesquisa(cmbUFExportacao, lblUFExportacao, QStringLiteral("Estado"), QStringLiteral("EstadoID"),
                              QStringLiteral("Nome"), QString(), false, false);
    });
    cmbUFExportacao->definirEnterClica(true);
    connect(cmbUFExportacao, &ui::Combo::clique, this, [this] {
        cmbUFExportacao->definirTag(0L);
        if (ui::Combo::navegandoComSetas() || cmbUFExportacao->indice() < 0) return;
        cmbUFExportacao->definirTag(cmbUFExportacao->dadoSelecionado());
    });
    for (QLineEdit* c : {txtValorFrete, txtValorTotalIPI, txtSeguro, txtDespesa, txtValorICMSSubst, txtValorICMSZFM,
                         txtIIeIE, txtTotalServicos})
        ui::aoPerderFoco(c, [this] { calcularTotal(); });
    for (QLineEdit* c : findChildren<QLineEdit*>()) {
        if (qobject_cast<ui::Combo*>(c->parentWidget())) continue;
        ui::selecionarAoFocar(c);
        if (c != txtTransportador && c != txtIIeIE && c != txtTotalServicos) ui::enterPressiona(c, btnGravar);
    }
    ui::enterPressiona(cboFrete, btnGravar);
}

void frmTrVen::aoCarregar()
{
    gfCentralizarFormulario(this);
    gPermissaoChamador = comum::permissaoDoChamador();
    ui::definirTag(fraPrinc, glParametro1);
    ui::definirTag(fraResumo, glParametro2);
    senso_ = glParametro3;
    const long pessoa = glParametro2;
    const std::optional<transacoes::ResumoTransacao> r = transacoes::mfObterResumoTransacao(transacao());
    if (r) {
        mostrar(*r);
    } else {
        for (QLineEdit* c : {txtValorPIS, txtValorCOFINS, txtBaseIIe, txtIIe, txtDespesasAduaneiras, txtIOF,
                             txtBaseICMS, txtValorICMS, txtBaseICMSSubst, txtValorICMSSubst, txtValorFrete, txtSeguro,
                             txtDespesa, txtValorTotalIPI, txtValorICMSZFM})
            c->setText(QStringLiteral("0,00"));
        for (QLineEdit* c : {txtPlaca, txtUf, txtQtde, txtNum, txtEspecie, txtMarca, txtLocalEmbarque}) c->clear();
        txtPesoBruto->setText(QStringLiteral("0,000"));
        txtPesoLiquido->setText(QStringLiteral("0,000"));
        cmbUFExportacao->definirTexto(QString());
        cmbUFExportacao->definirTag(QString());
        panImpostos->clear();
        if (pessoa > 0)
            if (const auto t = transacoes::msObterTranspotadoraPadrao(pessoa)) mostrarTransportador(*t);
    }
    const bool saida = senso_ == 2;
    fraExportacao->setEnabled(saida);
    for (QWidget* c : std::initializer_list<QWidget*>{cmbUFExportacao, txtLocalEmbarque})
        ui::definirCorFundo(c, saida ? ui::corFundoCampo() : ui::corFundo(fraExportacao));
    btnGerarRomaneio->setEnabled(saida && transacao() > 0 && !transacoes::mfRomaneioGerado(transacao()));
}

bool frmTrVen::aoDescarregar() { return true; }

void frmTrVen::aoTeclarFormulario(int& codigo, Qt::KeyboardModifiers)
{
    if (codigo != ui::tecla::F2) return;
    codigo = 0;
    consultarObservacoes();
}

void frmTrVen::consultarObservacoes()
{
    if (!ui::janelaRegistrada(QStringLiteral("frmCoHis"))) return;
    // The lookup answers the chosen text in gsParametro1.
    if (!comum::abrirModal(QStringLiteral("frmCoHis"), {.gsParametro1 = QString()})) return;
    if (gsParametro1.isEmpty()) return;
    const QString atual = txtOutros->toPlainText();
    txtOutros->setPlainText(atual.isEmpty() ? gsParametro1 : atual + QStringLiteral("\r") + gsParametro1);
}

void frmTrVen::mostrar(const transacoes::ResumoTransacao& r)
{
    cboFrete->limpar();
    cboFrete->adicionarItem(r.modalidadeTexto, r.modalidadeFreteId);
    cboFrete->definirIndice(0);
    cboFrete->definirTag(r.modalidadeFreteId);
    if (r.transportadorId > 0)
        mostrarTransportador({r.transportadorId, r.transportadorNome, r.transportadorCpfCnpj});
    else if (const auto t = transacoes::msObterTranspotadoraPadrao(ui::tag(fraResumo).toLong()))
        mostrarTransportador(*t);
    txtValorPIS->setText(valorTrVen(r.pis));
    txtValorCOFINS->setText(valorTrVen(r.cofins));
    txtBaseIIe->setText(valorTrVen(r.baseIIe));
    txtIIe->setText(valorTrVen(r.iie));
    txtDespesasAduaneiras->setText(valorTrVen(r.despesasAduaneiras));
    txtIOF->setText(valorTrVen(r.iof));
    panTotalProdutos->setText(valorTrVen(r.totalProdutos));
    txtBaseICMS->setText(valorTrVen(r.baseICMS));
    txtValorICMS->setText(valorTrVen(r.valorICMS));
    txtValorICMSZFM->setText(valorTrVen(r.icmsZFM));
    txtBaseICMSSubst->setText(valorTrVen(r.baseICMSST));
    txtValorICMSSubst->setText(valorTrVen(r.valorICMSST));
    txtValorFrete->setText(valorTrVen(r.frete));
    txtSeguro->setText(valorTrVen(r.seguro));
    txtDespesa->setText(valorTrVen(r.outrasDespesas));
    panValorDesconto->setText(valorTrVen(r.desconto));
    txtValorTotalIPI->setText(valorTrVen(r.totalIPI));
    txtIIeIE->setText(valorTrVen(r.iie));
    txtTotalServicos->setText(valorTrVen(r.totalServicos));
    panTotalTransacao->setText(valorTrVen(r.totalTransacao));
    txtPlaca->setText(r.placa);
    txtUf->setText(r.ufPlaca);
    txtQtde->setText(r.quantidade);
    txtNum->setText(r.numeroVolume);
    txtEspecie->setText(r.especie);
    txtMarca->setText(r.marca);
    txtPesoBruto->setText(r.pesoBruto);
    txtPesoLiquido->setText(r.pesoLiquido);
    cmbUFExportacao->limpar();
    cmbUFExportacao->definirTag(r.ufEmbarqueId);
    cmbUFExportacao->definirTexto(r.ufEmbarqueNome);
    txtLocalEmbarque->setText(r.localEmbarque);
    txtOutros->setPlainText(r.infFisco);
    panImpostos->setText(valorTrVen(r.valorImpostos));
    panPercentualImpostos->setText(gfFormatarNumeroBrasil(r.percentualImpostos, 2));
}

void frmTrVen::mostrarTransportador(const transacoes::Transportador& t)
{
    cmbTransportador->limpar();
    cmbTransportador->definirTag(t.id > 0 ? QString::number(t.id) : QString());
    cmbTransportador->definirTexto(t.nome);
    txtTransportador->setText(t.cpfCnpj);
}

void frmTrVen::mostrarVolumes(const transacoes::VolumesTransporte& v)
{
    txtQtde->setText(gfFormatarNumeroBrasil(v.quantidade, 0));
    txtEspecie->setText(v.especie);
    txtMarca->setText(v.marca);
    txtPesoBruto->setText(gfFormatarNumeroBrasil(v.pesoBruto, 3));
    txtPesoLiquido->setText(gfFormatarNumeroBrasil(v.pesoLiquido, 3));
}

void frmTrVen::escolherTransportador(long plId)
{
    cmbTransportador->definirTag(plId);
    txtTransportador->setText(gfPegarCpfCnpjPessoa(plId));
    if (transacoes::transportadorComEndereco(plId)) {
        if (cmbTransportador->hasFocus()) ui::enviarTab();
        return;
    }
    ui::dialogos().mensagem(QStringLiteral("O Transportador não possui endereço cadastrado"), ui::Botoes::Ok,
                            ui::Icone::Critico, gsUsuario);
    cmbTransportador->limpar();
    cmbTransportador->definirTexto(QString());
    cmbTransportador->definirTag(QString());
    txtTransportador->clear();
    ui::focarSePuder(txtTransportador);
}

void frmTrVen::buscarTransportador()
{
    if (!gfConsistirCampoObrigatorio(txtTransportador, lblTransportador, 0)) return;
    if (!gfConsistirCampoNumericoOpcional(txtTransportador, lblTransportador, 0)) return;
    if (!gfLocalizarPessoaCpfCnpj(txtTransportador->text(), txtTransportador, lblTransportador, cmbTransportador,
                                  QStringLiteral("6")))
        return;
    escolherTransportador(cmbTransportador->tag().toLong());
}

void frmTrVen::calcularTotal()
{
    for (QLineEdit* c : {txtValorFrete, txtSeguro, txtDespesa, txtValorTotalIPI, txtValorICMSSubst, txtValorICMSZFM,
                         txtIIeIE, txtTotalServicos})
        if (c->text().trimmed().isEmpty()) c->setText(QStringLiteral("0,00"));
    for (QLabel* l : {panTotalProdutos, panValorDesconto})
        if (l->text().trimmed().isEmpty()) l->setText(QStringLiteral("0,00"));
    transacoes::ComponentesResumo c;
    c.produtos = numeroDigitado(panTotalProdutos->text());
    c.frete = numeroDigitado(txtValorFrete->text());
    c.seguro = numeroDigitado(txtSeguro->text());
    c.outrasDespesas = numeroDigitado(txtDespesa->text());
    c.ipi = numeroDigitado(txtValorTotalIPI->text());
    c.icmsST = numeroDigitado(txtValorICMSSubst->text());
    c.iie = numeroDigitado(txtIIeIE->text());
    c.servicos = numeroDigitado(txtTotalServicos->text());
    c.icmsZFM = numeroDigitado(txtValorICMSZFM->text());
    c.desconto = numeroDigitado(panValorDesconto->text());
    panTotalTransacao->setText(valorTrVen(transacoes::mfCalcularTotalTransacao(c)));
}

bool frmTrVen::mfConsistir()
{
    const int nivel = giNivelExperiencia;
    // Goods that travel without freight have no carrier to name.
    const bool semFrete = cboFrete->dadoSelecionado() == kSemFrete;
    if (gfPegarObrigatoriedadeTransporte() && !semFrete
        && !gfConsistirCampoPesquisa(cmbTransportador, lblTransportador, nivel))
        return false;
    if (semFrete) gfMarcarCampoCorreto(lblTransportador);
    if (!gfConsistirCampoLista(cboFrete, lblFrete, nivel)) return false;
    for (auto [campo, rotulo] : {std::pair{txtPesoBruto, lblPesoBruto}, std::pair{txtPesoLiquido, lblPesoLiquido}}) {
        if (campo->text().trimmed().isEmpty()) continue;
        if (!gfConsistirCampoNumericoOpcional(campo, rotulo, nivel)) return false;
        campo->setText(gfFormatarNumeroBrasil(numeroDigitado(campo->text()), 3).remove(QLatin1Char('.')));
    }
    txtUf->setText(txtUf->text().toUpper());
    if (cmbUFExportacao->tag().toLong() > 0 || !txtLocalEmbarque->text().trimmed().isEmpty()) {
        if (!gfConsistirCampoPesquisa(cmbUFExportacao, lblUFExportacao, nivel)) return false;
        if (!gfConsistirCampoObrigatorio(txtLocalEmbarque, lblLocalEmbarque, nivel)) return false;
    }
    return true;
}

transacoes::ResumoTransacao frmTrVen::ler() const
{
    transacoes::ResumoTransacao r;
    r.transacaoId = transacao();
    r.transportadorId = cmbTransportador->tag().toLong();
    r.modalidadeFreteId = cboFrete->dadoSelecionado();
    r.placa = txtPlaca->text().trimmed();
    r.ufPlaca = txtUf->text().trimmed();
    r.quantidade = txtQtde->text();
    r.especie = txtEspecie->text();
    r.marca = txtMarca->text();
    r.numeroVolume = txtNum->text();
    r.pesoBruto = txtPesoBruto->text();
    r.pesoLiquido = txtPesoLiquido->text();
    r.ufEmbarqueId = cmbUFExportacao->tag().toLong();
    r.localEmbarque = txtLocalEmbarque->text();
    r.pis = numeroDigitado(txtValorPIS->text());
    r.cofins = numeroDigitado(txtValorCOFINS->text());
    r.baseIIe = numeroDigitado(txtBaseIIe->text());
    r.iie = numeroDigitado(txtIIe->text());
    r.despesasAduaneiras = numeroDigitado(txtDespesasAduaneiras->text());
    r.iof = numeroDigitado(txtIOF->text());
    r.baseICMS = opcional(txtBaseICMS);
    r.valorICMS = opcional(txtValorICMS);
    r.baseICMSST = opcional(txtBaseICMSSubst);
    r.valorICMSST = opcional(txtValorICMSSubst);
    r.frete = opcional(txtValorFrete);
    r.totalIPI = opcional(txtValorTotalIPI);
    r.seguro = opcional(txtSeguro);
    r.outrasDespesas = opcional(txtDespesa);
    r.icmsZFM = opcional(txtValorICMSZFM);
    r.totalTransacao = numeroDigitado(panTotalTransacao->text());
    r.infFisco = txtOutros->toPlainText();
    return r;
}

void frmTrVen::gravar()
{
    ui::CursorOcupado ocupado;
    if (!mfConsistir()) return;
    if (ui::dialogos().mensagem(QStringLiteral("Confirma a gravação ?"), ui::Botoes::SimNao, ui::Icone::Pergunta,
                                gsUsuario)
        != ui::Resposta::Sim)
        return;
    comum::mostrarResultado(transacoes::msAlterarResumo(ler(), gPermissaoChamador), this);
}

void frmTrVen::gerarRomaneio()
{
    ui::CursorOcupado ocupado;
    const auto numero = [](long romaneio) { return QString::number(romaneio).rightJustified(6, QLatin1Char('0')); };
    // A list made since the screen opened (elsewhere, or on another workstation) is said, not asked for again.
    const auto jaTem = [&](long romaneio) {
        ui::dialogos().mensagem(QStringLiteral("Esta transação já possui o Romaneio nº. ") + numero(romaneio)
                                    + QLatin1Char('.'),
                                ui::Botoes::Ok, ui::Icone::Informacao, gsUsuario);
        btnGerarRomaneio->setEnabled(false);
    };
    long romaneio = 0;
    if (gfVerificarRomaneioTransacao(transacao(), romaneio)) return jaTem(romaneio);
    if (ui::dialogos().mensagem(QStringLiteral("Confirma a geração do Romaneio de Entrega desta transação ?"),
                                ui::Botoes::SimNao, ui::Icone::Pergunta, gsUsuario)
        != ui::Resposta::Sim)
        return;
    const transacoes::GravacaoRomaneio g = transacoes::msInserirRomaneio(transacao(), gPermissaoChamador, romaneio);
    const transacoes::ResultadoRomaneio r = g.situacao;
    if (r == transacoes::ResultadoRomaneio::JaExiste) return jaTem(romaneio);
    comum::mostrarResultado(g, this);
    if (r == transacoes::ResultadoRomaneio::Gerado)
        ui::dialogos().mensagem(QStringLiteral("Romaneio nº. ") + numero(romaneio)
                                    + QStringLiteral(" gerado com sucesso."),
                                ui::Botoes::Ok, ui::Icone::Nenhum, gsUsuario);
    // One delivery list per transaction: the button goes off once it has one.
    if (r != transacoes::ResultadoRomaneio::Falhou) btnGerarRomaneio->setEnabled(false);
}

void frmTrVen::msLimpar()
{
    cmbTransportador->limpar();
    cmbTransportador->definirTexto(QString());
    cmbTransportador->definirTag(QString());
    for (QLineEdit* c : {txtTransportador, txtPlaca, txtUf, txtSeguro, txtDespesa, txtQtde, txtEspecie, txtMarca,
                         txtNum, txtPesoBruto, txtPesoLiquido, txtLocalEmbarque})
        c->clear();
    for (QLineEdit* c :
         {txtValorPIS, txtValorCOFINS, txtBaseIIe, txtIIe, txtDespesasAduaneiras, txtIOF, txtIIeIE, txtTotalServicos})
        c->setText(QStringLiteral("0,00"));
    cmbUFExportacao->limpar();
    cmbUFExportacao->definirTexto(QString());
    cmbUFExportacao->definirTag(QString());
}
