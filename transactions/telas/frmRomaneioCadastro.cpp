#include "transactions/telas/frmRomaneioCadastro.h"

#include "common/consultas.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/moldura_relatorio.h"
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
#include "platform/ui/servicos.h"
#include "platform/ui/tag.h"
#include "platform/ui/teclado.h"
#include "shell/telas/frmLibAdm.h"
#include "transactions/romaneio_venda.h"
#include "transactions/telas/rpt_romaneio.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace transacoes;

namespace {

const QString ksSituacoesCadastroRomaneio = QStringLiteral("29,30,31,32");

QString numeroRomaneio(long id) { return QString::number(id).rightJustified(7, QLatin1Char('0')); }
QString dataRomaneio(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }
QDate dataDaCaixaRomaneio(const ui::CaixaMascara* c)
{
    return QDate::fromString(c->texto(), QStringLiteral("dd/MM/yyyy"));
}

ui::CaixaMascara* caixaDataRomaneio(const char* nome, QWidget* pai)
{
    auto* c = ui::criar<ui::CaixaMascara>(nome, pai);
    c->definirMascara(QLatin1String(ui::mascara::Data));
    return c;
}

} // namespace

frmRomaneioCadastro::frmRomaneioCadastro(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmRomaneioCadastro"));
    setWindowTitle(QStringLiteral("Cadastro de Romaneio de Entrega"));
    definirFilhoMdi(false);
    auto* principal = new QVBoxLayout(this);
    auto* titulo = ui::rotulo("lblCabecalho", QStringLiteral("Manutenção do Cadastro de Romaneio"), this);
    QFont fonte = titulo->font();
    fonte.setBold(true);
    titulo->setFont(fonte);
    principal->addWidget(titulo);
    auto campo = [this](QGridLayout* g, int linha, int coluna, const char* nome, const QString& texto, QWidget* w,
                        int extensao = 1) {
        QLabel* r = ui::rotulo(nome, texto, this);
        g->addWidget(r, linha, coluna);
        g->addWidget(w, linha, coluna + 1, 1, extensao);
        return r;
    };

    auto* topo = new QHBoxLayout;
    QGridLayout* gr = nullptr;
    topo->addWidget(ui::molduraGrade("fraRomaneio", QStringLiteral("Romaneio"), this, gr), 1);
    txtRomaneioId = ui::caixa("txtRomaneioId", this, 10);
    btnRaioRomaneio = ui::botao("btnRaioRomaneio", QStringLiteral("»"), this);
    lblRomaneioId = ui::rotulo("lblRomaneioId", QStringLiteral("ID Número"), this);
    gr->addWidget(lblRomaneioId, 0, 0);
    gr->addLayout(ui::linhaCampo({txtRomaneioId, btnRaioRomaneio}), 0, 1);
    cboSituacao = ui::lista("cboSituacao", this);
    lblSituacao = campo(gr, 0, 2, "lblSituacao", QStringLiteral("Situação"), cboSituacao);
    txtDataRomaneio = caixaDataRomaneio("txtDataRomaneio", this);
    lblDataRomaneio = campo(gr, 0, 4, "lblDataRomaneio", QStringLiteral("Data Emissão"), txtDataRomaneio);
    lblTransacao = ui::painel("lblTransacao", this, Qt::AlignCenter, 80);
    campo(gr, 1, 0, "lblTituloTransacao", QStringLiteral("ID Transação"), lblTransacao);
    lblNumeroNF = ui::painel("lblNumeroNF", this, Qt::AlignCenter, 80);
    campo(gr, 1, 2, "lblTituloNumeroNF", QStringLiteral("N. NFe"), lblNumeroNF);
    QGridLayout* gn = nullptr;
    topo->addWidget(ui::molduraGrade("fraNota", QStringLiteral("Transação/Nota Fiscal"), this, gn));
    txtDataEmissao = caixaDataRomaneio("txtDataEmissao", this);
    lblDataEmissao = campo(gn, 0, 0, "lblDataEmissao", QStringLiteral("Data de Emissão"), txtDataEmissao);
    txtDataSaida = caixaDataRomaneio("txtDataSaida", this);
    lblDataSaida = campo(gn, 1, 0, "lblDataSaida", QStringLiteral("Data da Saída"), txtDataSaida);
    principal->addLayout(topo);

    QGridLayout* gt = nullptr;
    principal->addWidget(ui::molduraGrade("fraTransporte", QStringLiteral("Transporte"), this, gt));
    panDestinatarioCnpjCpf = ui::painel("panDestinatarioCnpjCpf", this, {}, 140);
    panDestinatarioNome = ui::painel("panDestinatarioNome", this);
    gt->addWidget(ui::rotulo("lblDestinatario", QStringLiteral("Destinatário"), this), 0, 0);
    gt->addLayout(ui::linhaCampo({panDestinatarioCnpjCpf, panDestinatarioNome}), 0, 1, 1, 3);
    panTransportadoraCnpjCpf = ui::painel("panTransportadoraCnpjCpf", this, {}, 140);
    panTransportadoraNome = ui::painel("panTransportadoraNome", this);
    gt->addWidget(ui::rotulo("lblTransportadora", QStringLiteral("Transportadora"), this), 1, 0);
    gt->addLayout(ui::linhaCampo({panTransportadoraCnpjCpf, panTransportadoraNome}), 1, 1, 1, 3);
    cboRoteiro = ui::lista("cboRoteiro", this);
    lblRoteiro = campo(gt, 2, 0, "lblRoteiro", QStringLiteral("Roteiro"), cboRoteiro);
    txtMotorista = ui::caixa("txtMotorista", this, 200);
    lblMotorista = campo(gt, 2, 2, "lblMotorista", QStringLiteral("Motorista"), txtMotorista);
    gt->setColumnStretch(1, 1);
    gt->setColumnStretch(3, 1);

    QGridLayout* gd = nullptr;
    principal->addWidget(ui::molduraGrade("fraDestinatario", QStringLiteral("Destinatario"), this, gd));
    txtEndereco = ui::caixa("txtEndereco", this);
    campo(gd, 0, 0, "lblEndereco", QStringLiteral("Endereço"), txtEndereco, 3);
    txtNumero = ui::caixa("txtNumero", this, 10);
    campo(gd, 0, 4, "lblNumero", QStringLiteral("Número"), txtNumero);
    txtComplemento = ui::caixa("txtComplemento", this);
    campo(gd, 1, 0, "lblComplemento", QStringLiteral("Complemento"), txtComplemento);
    txtCep = ui::criar<ui::CaixaMascara>("txtCep", this);
    txtCep->definirMascara(QStringLiteral("##.###-###"));
    campo(gd, 1, 2, "lblCep", QStringLiteral("CEP"), txtCep);
    cmbBairro = ui::criar<ui::Combo>("cmbBairro", this);
    campo(gd, 1, 4, "lblBairro", QStringLiteral("Bairro"), cmbBairro);
    panCidade = ui::painel("panCidade", this);
    campo(gd, 2, 0, "lblCidade", QStringLiteral("Cidade"), panCidade);
    panDestUF = ui::painel("panDestUF", this, Qt::AlignCenter, 30);
    campo(gd, 2, 2, "lblUF", QStringLiteral("UF"), panDestUF);
    panDdd1 = ui::painel("panDdd1", this, Qt::AlignCenter, 30);
    txtFone1 = ui::caixa("txtFone1", this, 20);
    gd->addWidget(ui::rotulo("lblTelefone", QStringLiteral("Telefone"), this), 2, 4);
    gd->addLayout(ui::linhaCampo({panDdd1, txtFone1}), 2, 5);
    txtEmail = ui::caixa("txtEmail", this);
    campo(gd, 3, 0, "lblEmail", QStringLiteral("E-mail"), txtEmail, 3);
    gd->setColumnStretch(1, 1);
    gd->setColumnStretch(5, 1);

    auto* meio = new QHBoxLayout;
    QGridLayout* gv = nullptr;
    meio->addWidget(ui::molduraGrade("fraVolume", QStringLiteral("Dados de Volume"), this, gv), 2);
    const struct {
        QLabel** painel;
        const char* nome;
        const char* rotulo;
    } volumes[] = {{&panQuantidade, "panQuantidade", "Qtde."},
                   {&panEspecie, "panEspecie", "Espécie"},
                   {&panMarca, "panMarca", "Marca"},
                   {&panNumero, "panNumero", "Número"},
                   {&panPesoBruto, "panPesoBruto", "Peso Bruto"},
                   {&panPesoLiquido, "panPesoLiquido", "Peso Líq."}};
    int i = 0;
    for (const auto& v : volumes) {
        *v.painel = ui::painel(v.nome, this, {}, 60);
        gv->addWidget(new QLabel(QString::fromUtf8(v.rotulo), this), (i / 3) * 2, i % 3);
        gv->addWidget(*v.painel, (i / 3) * 2 + 1, i % 3);
        ++i;
    }
    QGridLayout* gp = nullptr;
    meio->addWidget(ui::molduraGrade("fraVeiculo", QStringLiteral("Veiculo"), this, gp), 1);
    panPlaca = ui::painel("panPlaca", this, Qt::AlignCenter, 70);
    campo(gp, 0, 0, "lblPlaca", QStringLiteral("Placa"), panPlaca);
    panUF = ui::painel("panUF", this, Qt::AlignCenter, 30);
    campo(gp, 1, 0, "lblPlacaUF", QStringLiteral("Estado (UF)"), panUF);
    QGridLayout* gc = nullptr;
    meio->addWidget(ui::molduraGrade("fraColeta", QStringLiteral("Dados da Coleta"), this, gc), 2);
    txtColeta = ui::caixa("txtColeta", this, 100);
    lblColeta = campo(gc, 0, 0, "lblColeta", QStringLiteral("Número da Coleta"), txtColeta);
    txtReconhecimento = ui::caixa("txtReconhecimento", this, 100);
    lblReconhecimento =
        campo(gc, 1, 0, "lblReconhecimento", QStringLiteral("Número Reconhecimento"), txtReconhecimento);
    txtDataEntrega = caixaDataRomaneio("txtDataEntrega", this);
    lblDataEntrega = campo(gc, 2, 0, "lblDataEntrega", QStringLiteral("Data de Entrega"), txtDataEntrega);
    principal->addLayout(meio);

    QGridLayout* go = nullptr;
    principal->addWidget(ui::molduraGrade("fraObservacao", QStringLiteral("Observação"), this, go));
    txtMotivo = ui::criar<QPlainTextEdit>("txtMotivo", this);
    txtMotivo->setMaximumHeight(60);
    go->addWidget(txtMotivo, 0, 0);

    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), this);
    btnImprimir = ui::botao("btnImprimir", QStringLiteral("&Imprimir"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    principal->addLayout(ui::linhaBotoes({btnGravar, btnImprimir, btnLimpar, btnSair}));
    resize(900, 640);

    ui::enterPressiona(txtRomaneioId, btnRaioRomaneio);
    for (QWidget* w : std::initializer_list<QWidget*>{txtRomaneioId, txtMotorista, txtColeta, txtReconhecimento,
                                                      txtDataRomaneio, txtDataEmissao, txtDataSaida, txtDataEntrega})
        ui::selecionarAoFocar(w);
    connect(btnRaioRomaneio, &QPushButton::clicked, this, &frmRomaneioCadastro::buscar);
    connect(cboSituacao, &ui::Combo::abrindoLista, this, [this] {
        const long atual = cboSituacao->indice() >= 0 ? cboSituacao->dadoSelecionado() : 0;
        gfMontarComboSituacaoFixa(cboSituacao, lblSituacao, ksSituacoesCadastroRomaneio);
        if (atual > 0) gfPosicionarCombo(cboSituacao, atual);
    });
    connect(cboRoteiro, &ui::Combo::abrindoLista, this, [this] {
        gfMontarComboFixa(cboRoteiro, lblRoteiro, QStringLiteral("Roteiro"), QStringLiteral("RoteiroID"),
                          QStringLiteral("Descricao"), false, QString(), false);
        const long atual = cboRoteiro->tag().toLong();
        if (atual > 0) gfPosicionarCombo(cboRoteiro, atual);
    });
    connect(cboRoteiro, &ui::Combo::clique, this, [this] {
        if (cboRoteiro->indice() >= 0) cboRoteiro->definirTag(cboRoteiro->dadoSelecionado());
    });
    connect(btnGravar, &QPushButton::clicked, this, &frmRomaneioCadastro::gravar);
    connect(btnImprimir, &QPushButton::clicked, this, &frmRomaneioCadastro::imprimir);
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        ui::focarSePuder(txtRomaneioId);
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmRomaneioCadastro::aoCarregar()
{
    gfCentralizarFormulario(this);
    txtRomaneioId->setText(QString::number(glParametro1));
    msMontar();
}

void frmRomaneioCadastro::buscar()
{
    const int n = giNivelExperiencia;
    if (!gfConsistirCampoObrigatorio(txtRomaneioId, lblRomaneioId, n)
        || !gfConsistirCampoNumerico(txtRomaneioId, lblRomaneioId, n))
        return;
    msMontar();
}

void frmRomaneioCadastro::msLimpar()
{
    txtRomaneioId->clear();
    ui::definirTag(txtRomaneioId, QString());
    administrador_ = 0;
    for (QLabel* l : {lblTransacao, lblNumeroNF, panDestinatarioCnpjCpf, panDestinatarioNome, panTransportadoraCnpjCpf,
                      panTransportadoraNome, panCidade, panDestUF, panDdd1, panQuantidade, panEspecie, panMarca,
                      panNumero, panPesoBruto, panPesoLiquido, panPlaca, panUF})
        l->clear();
    ui::definirTag(panDestinatarioCnpjCpf, QString());
    for (QLineEdit* c :
         {txtMotorista, txtEndereco, txtNumero, txtComplemento, txtFone1, txtEmail, txtColeta, txtReconhecimento})
        c->clear();
    txtCep->definirTexto(QString());
    cmbBairro->limpar();
    cmbBairro->definirTexto(QString());
    txtMotivo->clear();
    for (ui::CaixaMascara* d : {txtDataRomaneio, txtDataEmissao, txtDataSaida, txtDataEntrega}) d->definirTexto({});
    gfMontarComboSituacaoFixa(cboSituacao, lblSituacao, ksSituacoesCadastroRomaneio);
    if (cboSituacao->count() > 0) cboSituacao->definirIndice(0);
    gfMontarComboFixa(cboRoteiro, lblRoteiro, QStringLiteral("Roteiro"), QStringLiteral("RoteiroID"),
                      QStringLiteral("Descricao"), false, QString(), false);
    cboRoteiro->definirIndice(-1);
    cboRoteiro->definirTag(QString());
    btnGravar->setEnabled(false);
    btnImprimir->setEnabled(false);
}

void frmRomaneioCadastro::msMontar()
{
    const std::optional<FichaRomaneio> ficha = lerFichaRomaneio(txtRomaneioId->text().trimmed().toLong());
    // A number that names no list leaves the window cleared, the number too.
    msLimpar();
    if (!ficha) return;
    const FichaRomaneio& f = *ficha;
    ui::definirTag(txtRomaneioId, f.transacaoRomaneioId);
    txtRomaneioId->setText(numeroRomaneio(f.transacaoRomaneioId));
    gfCarregarComboRegistro(cboSituacao, lblSituacao, QStringLiteral("Situacao"), QStringLiteral("SituacaoID"),
                            QStringLiteral("Descricao"), f.situacaoId);
    txtDataRomaneio->definirTexto(dataRomaneio(f.data));
    txtDataEmissao->definirTexto(dataRomaneio(f.dataTransacao));
    lblTransacao->setText(numeroRomaneio(f.transacaoId));
    lblNumeroNF->setText(f.numeroNota);
    txtDataSaida->setEnabled(f.notaManual);
    if (!f.notaManual) txtDataSaida->definirTexto(dataRomaneio(f.dataSaida));
    panDestinatarioCnpjCpf->setText(f.cpfCnpj);
    ui::definirTag(panDestinatarioCnpjCpf, f.pessoaId);
    panDestinatarioNome->setText(f.nome);
    gfPreencherEnderecoComercial(panDestinatarioCnpjCpf, txtEndereco, txtNumero, txtComplemento, txtCep, cmbBairro,
                                 panCidade, panDestUF, panDdd1, txtFone1);
    txtMotorista->setText(f.motorista);
    if (f.roteiroId > 0) {
        gfCarregarComboRegistro(cboRoteiro, lblRoteiro, QStringLiteral("Roteiro"), QStringLiteral("RoteiroID"),
                                QStringLiteral("Descricao"), f.roteiroId);
        cboRoteiro->definirTag(f.roteiroId);
    }
    panPlaca->setText(f.placa);
    panUF->setText(f.ufPlaca);
    panQuantidade->setText(f.quantidade);
    panEspecie->setText(f.especie);
    panMarca->setText(f.marca);
    panNumero->setText(f.numeroVolume);
    panPesoBruto->setText(f.pesoBruto);
    panPesoLiquido->setText(f.pesoLiquido);
    txtColeta->setText(f.numeroColeta);
    txtReconhecimento->setText(f.numeroReconhecimento);
    txtDataEntrega->definirTexto(dataRomaneio(f.dataEntrega));
    txtMotivo->setPlainText(f.observacao);
    panTransportadoraCnpjCpf->setText(f.transportadoraCpfCnpj);
    panTransportadoraNome->setText(f.transportadoraNome);
    btnGravar->setEnabled(true);
    btnImprimir->setEnabled(true);
}

bool frmRomaneioCadastro::mfConsistir()
{
    const int n = giNivelExperiencia;
    administrador_ = 0;
    if (!gfConsistirCampoLista(cboSituacao, lblSituacao, n)
        || !gfConsistirCampoDataOpcional(txtDataRomaneio, lblDataRomaneio, n)
        || !gfConsistirCampoDataOpcional(txtDataEmissao, lblDataEmissao, n)
        || !gfConsistirCampoDataOpcional(txtDataSaida, lblDataSaida, n)
        || !gfConsistirCampoObrigatorio(txtMotorista, lblMotorista, n)
        || !gfConsistirCampoObrigatorio(txtColeta, lblColeta, n) || !gfConsistirCampoNumerico(txtColeta, lblColeta, n)
        || !gfConsistirCampoObrigatorio(txtReconhecimento, lblReconhecimento, n)
        || !gfConsistirCampoNumerico(txtReconhecimento, lblReconhecimento, n)
        || !gfConsistirCampoDataOpcional(txtDataEntrega, lblDataEntrega, n))
        return false;
    // The release is asked before the confirmation, but stamped only by the change itself.
    if (!romaneioPedeLiberacao(ui::tag(txtRomaneioId).toLong())) return true;
    glParametro1 = 0;
    if (!gfMostrarLiberacaoAdministrador() || glParametro1 <= 0) return false;
    administrador_ = glParametro1;
    return true;
}

void frmRomaneioCadastro::gravar()
{
    ui::CursorOcupado ocupado;
    if (!mfConsistir() || !gfConfirmar(QStringLiteral("Confirma a gravação ?"))) return;
    msAlterar();
}

void frmRomaneioCadastro::msAlterar()
{
    DadosRomaneio d;
    d.transacaoRomaneioId = ui::tag(txtRomaneioId).toLong();
    d.situacaoId = cboSituacao->dadoSelecionado();
    d.data = dataDaCaixaRomaneio(txtDataRomaneio);
    d.motorista = txtMotorista->text();
    d.numeroColeta = txtColeta->text();
    d.numeroReconhecimento = txtReconhecimento->text();
    d.roteiroId = cboRoteiro->indice() >= 0 ? cboRoteiro->dadoSelecionado() : 0;
    d.dataEntrega = dataDaCaixaRomaneio(txtDataEntrega);
    d.observacao = txtMotivo->toPlainText();
    const comum::Resultado r = msAlterarRomaneio(d, qint16(tag().toInt()), administrador_);
    administrador_ = 0;
    comum::mostrarResultado(r, this);
}

void frmRomaneioCadastro::imprimir()
{
    if (!gfConfirmar(QStringLiteral("Confirma a impressão ?"))) return;
    ui::CursorOcupado ocupado;
    msImprimir();
}

void frmRomaneioCadastro::msImprimir()
{
    gfMostrarMensagemRodape(ksProcessandoRelatorio);
    const QString endereco = gfLinhaEnderecoRomaneio(txtEndereco->text(), txtNumero->text(), txtComplemento->text());
    gfMostrarMensagemRodape(QStringLiteral("Montando o roteiro. aguarde..."));
    const QString roteiro = textoRoteiro(cboRoteiro->tag().toLong());
    gfMostrarMensagemRodape(QStringLiteral("Montando os produtos. aguarde..."));
    const report::Dados dados = gfDadosRomaneio(lblTransacao->text().toLong());
    gfMostrarMensagemRodape(QStringLiteral("Montando o relatório. aguarde..."));
    auto r = gfCriarRptRomaneio();
    gfPreencherRotulosPadrao(*r, QString(), QString());
    const long pessoa = ui::tag(panDestinatarioCnpjCpf).toLong();
    const QString emissaoRomaneio = txtDataRomaneio->textoSemMascara().isEmpty() ? QString() : txtDataRomaneio->texto();
    const std::pair<const char*, QString> rotulos[] =
        {{"lblTitulo",
          QStringLiteral("Relatório de Romaneio de Entrega - ") + numeroRomaneio(ui::tag(txtRomaneioId).toLong())},
         {"lblUnidade", ui::servicos().nomeUnidadeAtual()},
         {"lblDataEmissaoRomaneio", emissaoRomaneio},
         {"lblNumeroNF", lblNumeroNF->text()},
         {"lblDataEmissao", txtDataEmissao->textoSemMascara().isEmpty() ? QString() : txtDataEmissao->texto()},
         {"lblDataSaida", txtDataSaida->textoSemMascara().isEmpty() ? QString() : txtDataSaida->texto()},
         {"lblSituacao", cboSituacao->texto()},
         {"lblDestCNPJ", panDestinatarioCnpjCpf->text()},
         {"lblDestinatario", panDestinatarioNome->text()},
         {"lblRgIe", gfPegarCampoPorID(pessoa, QStringLiteral("Pessoa"), QStringLiteral("IeRg"))},
         {"lblDestContato", gfPegarCampoPorID(pessoa, QStringLiteral("Pessoa"), QStringLiteral("NomeContato"))},
         {"lblDestEndereco", endereco},
         {"lblDestCep", gfFormatarCep(txtCep->textoSemMascara())},
         {"lblDestBairro", cmbBairro->texto()},
         {"lblCidadeUF", panCidade->text() + QLatin1Char('/') + panDestUF->text()},
         {"lblDestTelefone", gfTelefoneRomaneio(panDdd1->text(), txtFone1->text())},
         {"lblTranspotadora", panTransportadoraCnpjCpf->text() + QStringLiteral(" - ") + panTransportadoraNome->text()},
         {"lblMotorista", txtMotorista->text()},
         {"lblColeta", txtColeta->text()},
         {"lblReconhecimento", txtReconhecimento->text()},
         {"lblDataEntrega", txtDataEntrega->textoSemMascara().isEmpty() ? QString() : txtDataEntrega->texto()},
         {"lblVeiPlaca", panPlaca->text()},
         {"lblVeiUF", panUF->text()},
         {"lblVeiQtde", panQuantidade->text()},
         {"lblVeiNumero", panNumero->text()},
         {"lblVeiEspecie", panEspecie->text()},
         {"lblVeiPesoBruto", panPesoBruto->text()},
         {"lblVeiMarca", panMarca->text()},
         {"lblVeiPesoLiq", panPesoLiquido->text()},
         {"Observacao", txtMotivo->toPlainText()},
         {"lblRoteiro", roteiro},
         {"lblDestAssinatura", panDestinatarioNome->text()}};
    for (const auto& [nome, texto] : rotulos) r->definirTexto(QLatin1String(nome), texto);
    gfExibirRelatorio(*r, dados, ErroRelatorioDesign::SomenteDescricao);
    gfMostrarMensagemRodape(QString());
    ui::focarSePuder(txtRomaneioId);
}
