#include "parties/telas/painel_preferencias.h"
#include "parties/preferencias_pessoa.h"
#include "schema/fixture/conexao_vigiada.h"
#include "schema/fixture/janela_teste.h"
#include "schema/fixture/exemplos_teste.h"

#include "common/execucao.h"
#include "common/globais.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/formulario.h"
#include "platform/ui/teste/tela.h"
#include "platform/ui/janelas.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

namespace {

constexpr long kCliente = 100;
constexpr long kVendedor = 200;
constexpr long kTransportador = 300;
constexpr long kCondicao = 50;
constexpr long kTabela = 3;
const char* const kCpfVendedor = "11122233344";
const char* const kCnpjTransportador = "11222333000181";

// Stand-ins of the per-product discount screens, which note what they were handed.
struct Recebido {
    QString janela;
    long pessoa = 0;
    QString tabela;
};
class JanelaDescontoLote : public ui::Formulario {
public:
    JanelaDescontoLote() { setObjectName(QStringLiteral("frmDGPr")); }
};
class JanelaDescontoProduto : public ui::Formulario {
public:
    JanelaDescontoProduto() { setObjectName(QStringLiteral("frmDesPr")); }
};

class Preferencias : public schema::teste::TesteJanela {
protected:
    void SetUp() override
    {
        TesteJanela::SetUp();
        schema::teste::inserirPessoa(conexao(), {.id = kCliente,
                                                 .nome = QStringLiteral("Cliente Um"),
                                                 .situacao = 1,
                                                 .cpfCnpj = QStringLiteral("52998224725"),
                                                 .cliente = true});
        pessoa(kVendedor, "Vendedor Um", kCpfVendedor, 2);
        executar("INSERT INTO PessoaFuncionario (UnidadeOperacionalID, CentroCustoID, PessoaID) VALUES (7, 1, ?)",
                 {qlonglong(kVendedor)});
        pessoa(kTransportador, "Transportes Rapidos", kCnpjTransportador, 6);
        executar("INSERT INTO CondicaoPagamento (UnidadeOperacionalID, CondicaoPagamentoID, Descricao, "
                 "TipoLancamentoID) "
                 "VALUES (7, ?, '30 dias', 1)",
                 {qlonglong(kCondicao)});
        executar("INSERT INTO GrupoTabelaPreco (GrupoTabelaPrecoID, Descricao) VALUES (?, 'Atacado')",
                 {qlonglong(kTabela)});

        host = std::make_unique<QWidget>();
        auto* pagina = new QWidget(host.get());
        new QVBoxLayout(host.get());
        host->layout()->addWidget(pagina);
        painel = new PainelPreferencias(pagina, {[this] { return pessoaHeld; }, [this] { return permissao; },
                                                 [this] { ++saidas; }});
        ui::teste::mostrar(host.get());
    }
    void TearDown() override
    {
        host.reset();
        ui::removerRegistroJanela(QStringLiteral("frmDGPr"));
        ui::removerRegistroJanela(QStringLiteral("frmDesPr"));
        TesteJanela::TearDown();
    }

    void executar(const char* sql, const QVariantList& p = {}) { conexao().executar(QString::fromUtf8(sql), p); }
    void pessoa(long id, const char* nome, const char* cpfCnpj, int classe)
    {
        schema::teste::inserirPessoa(conexao(), {.id = id,
                                                 .nome = QString::fromUtf8(nome),
                                                 .tipoPessoa = 1,
                                                 .situacao = 1,
                                                 .cpfCnpj = QString::fromLatin1(cpfCnpj),
                                                 .classes = {classe}});
    }
    QVariant coluna(const char* c)
    {
        const db::Valor v = celula(QStringLiteral("SELECT %1 FROM PessoaCliente WHERE PessoaID = ?").arg(QLatin1String(c)),
                                   {qlonglong(kCliente)});
        return v.isNull() ? QVariant() : v.variant();
    }
    QString observacao() { return texto("SELECT Observacao FROM Pessoa WHERE PessoaID = ?", {qlonglong(kCliente)}); }
    void gravar()
    {
        confirmarGravacao();
        ui::teste::clicar(painel->btnGravarPreferencia);
    }
    void soltarLista(ui::Combo* c)
    {
        ui::teste::focar(c);
        c->showPopup();
        ui::teste::processarEventos();
        c->hidePopup();
    }

    std::unique_ptr<QWidget> host;
    PainelPreferencias* painel = nullptr;
    long pessoaHeld = kCliente;
    qint16 permissao = 1;
    int saidas = 0;
};

TEST_F(Preferencias, PerfilCarregadoComNomesENumeros)
{
    executar("UPDATE PessoaCliente SET VendedorID = ?, TransportadorID = ?, TipoLancamentoID = 1, "
             "CondicaoPagamentoID = ?, GrupoTabelaPrecoID = ?, DescontoPadrao = 12.5, DescontoPadraoBaseICMS = 3, "
             "DescontoPadraoBaseIPI = 0 WHERE PessoaID = ?",
             {qlonglong(kVendedor), qlonglong(kTransportador), qlonglong(kCondicao), qlonglong(kTabela),
              qlonglong(kCliente)});
    executar("UPDATE Pessoa SET Observacao = 'Entregar pela manhã' WHERE PessoaID = ?", {qlonglong(kCliente)});
    painel->carregar();
    EXPECT_TRUE(painel->btnGravarPreferencia->isEnabled());
    EXPECT_EQ(painel->cmbVendedor->texto(), QStringLiteral("Vendedor Um"));
    EXPECT_EQ(painel->cmbVendedor->tag(), QString::number(kVendedor));
    EXPECT_EQ(painel->txtCpfCnpjVendedor->text(), QLatin1String(kCpfVendedor));
    EXPECT_EQ(painel->cmbTransportador->texto(), QStringLiteral("Transportes Rapidos"));
    EXPECT_EQ(painel->txtCpfCnpjTransportador->text(), QLatin1String(kCnpjTransportador));
    EXPECT_EQ(painel->cmbTipoPagamento->texto(), QStringLiteral("Duplicata"));
    EXPECT_EQ(painel->cmbCondicaoPagamento->texto(), QStringLiteral("30 dias"));
    EXPECT_EQ(painel->cmbTabelaPreco->texto(), QStringLiteral("Atacado"));
    EXPECT_EQ(painel->txtDescontoPadrao->texto(), QStringLiteral("12,50"));
    EXPECT_EQ(painel->txtDescontoPadraoBaseICMS->texto(), QStringLiteral("3,00"));
    EXPECT_EQ(painel->txtObservacao->text(), QStringLiteral("Entregar pela manhã"));

    // Saved untouched, every value stays as it was.
    gravar();
    EXPECT_EQ(coluna("VendedorID").toLongLong(), kVendedor);
    EXPECT_EQ(coluna("CondicaoPagamentoID").toLongLong(), kCondicao);
    EXPECT_EQ(coluna("GrupoTabelaPrecoID").toLongLong(), kTabela);
    EXPECT_DOUBLE_EQ(coluna("DescontoPadrao").toDouble(), 12.5);

    // Clearing forgets it all.
    painel->limpar();
    EXPECT_EQ(painel->cmbVendedor->texto(), QString());
    EXPECT_EQ(painel->cmbVendedor->tag(), QString());
    EXPECT_EQ(painel->txtCpfCnpjTransportador->text(), QString());
    EXPECT_EQ(painel->txtDescontoPadraoBaseIPI->texto(), QStringLiteral("0,00"));
    EXPECT_EQ(painel->txtObservacao->text(), QString());

    // A party without a profile cannot save one.
    executar("DELETE FROM PessoaCliente WHERE PessoaID = ?", {qlonglong(kCliente)});
    painel->carregar();
    EXPECT_FALSE(painel->btnGravarPreferencia->isEnabled());
}

TEST_F(Preferencias, EscolherDeNovoOTipoDePagamentoRecomecaACondicao)
{
    executar("INSERT INTO CondicaoPagamento (UnidadeOperacionalID, CondicaoPagamentoID, Descricao, "
             "TipoLancamentoID) "
             "VALUES (7, -55, 'A vista', 1)");
    executar("UPDATE PessoaCliente SET TipoLancamentoID = 1, CondicaoPagamentoID = ? WHERE PessoaID = ?",
             {qlonglong(kCondicao), qlonglong(kCliente)});
    painel->carregar();
    ASSERT_EQ(painel->cmbCondicaoPagamento->tag(), QString::number(kCondicao));

    soltarLista(painel->cmbTipoPagamento);
    EXPECT_EQ(painel->cmbCondicaoPagamento->tag(), QString());
    EXPECT_EQ(painel->cmbCondicaoPagamento->texto(), QString());
    soltarLista(painel->cmbCondicaoPagamento);
    EXPECT_EQ(painel->cmbCondicaoPagamento->quantidade(), 0);

    ASSERT_TRUE(ui::teste::escolherTexto(painel->cmbTipoPagamento, QStringLiteral("Duplicata")));
    ASSERT_TRUE(ui::teste::escolherTexto(painel->cmbCondicaoPagamento, QStringLiteral("A vista")));
    EXPECT_EQ(painel->cmbCondicaoPagamento->tag(), QStringLiteral("-55"));
    gravar();
    EXPECT_EQ(coluna("CondicaoPagamentoID").toLongLong(), -55);
    EXPECT_EQ(coluna("TipoLancamentoID").toLongLong(), 1);

    // The clear button of the type takes the condition with it.
    ui::teste::clicar(painel->btnLimparTipoPagamento);
    EXPECT_EQ(painel->cmbTipoPagamento->indice(), -1);
    EXPECT_EQ(painel->cmbCondicaoPagamento->tag(), QString());
    gravar();
    EXPECT_FALSE(coluna("TipoLancamentoID").isValid());
    EXPECT_FALSE(coluna("CondicaoPagamentoID").isValid());
}

TEST_F(Preferencias, PercentuaisEEscolhasVaziasSaoGravados)
{
    struct Caso {
        const char* geral;
        const char* icms;
        const char* ipi;
        double esperadoGeral, esperadoIcms, esperadoIpi;
    } casos[] = {
        {"0,00", "0,00", "0,00", 0, 0, 0},
        {"12,50", "7,3", "100", 12.5, 7.3, 100},
        {"99,999", "0,005", "0,00", 100, 0.01, 0},
    };
    painel->carregar();
    for (const auto& c : casos) {
        painel->txtDescontoPadrao->definirTexto(QString::fromLatin1(c.geral));
        painel->txtDescontoPadraoBaseICMS->definirTexto(QString::fromLatin1(c.icms));
        painel->txtDescontoPadraoBaseIPI->definirTexto(QString::fromLatin1(c.ipi));
        gravar();
        EXPECT_DOUBLE_EQ(coluna("DescontoPadrao").toDouble(), c.esperadoGeral) << c.geral;
        EXPECT_DOUBLE_EQ(coluna("DescontoPadraoBaseICMS").toDouble(), c.esperadoIcms) << c.icms;
        EXPECT_DOUBLE_EQ(coluna("DescontoPadraoBaseIPI").toDouble(), c.esperadoIpi) << c.ipi;
    }
    EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("Gravação efetuada com êxito."));
    // Enter in a percentage saves too.
    painel->txtDescontoPadraoBaseIPI->definirTexto(QStringLiteral("5,00"));
    confirmarGravacao();
    ui::teste::teclar(painel->txtDescontoPadraoBaseIPI, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(coluna("DescontoPadraoBaseIPI").toDouble(), 5);
    // Nothing chosen: Null, not 0 (0 would break the foreign keys).
    for (const char* c : {"VendedorID", "TransportadorID", "TipoLancamentoID", "CondicaoPagamentoID",
                          "GrupoTabelaPrecoID"})
        EXPECT_FALSE(coluna(c).isValid()) << c;
    EXPECT_EQ(observacao(), QString());
}

TEST_F(Preferencias, PercentuaisChecadosEmOrdemAntesDeQualquerGravacao)
{
    struct Caso {
        ui::CaixaMascara* PainelPreferencias::*campo;
        const char* valor;
        const char* mensagem;
    } casos[] = {
        {&PainelPreferencias::txtDescontoPadrao, "", "O campo \"Desconto Geral Padrão (%)\" precisa ser informado."},
        {&PainelPreferencias::txtDescontoPadraoBaseICMS, "dez",
         "O campo \"Desconto na Base do ICMS Geral Padrão (%)\" precisa ser numérico."},
        {&PainelPreferencias::txtDescontoPadraoBaseIPI, "",
         "O campo \"Desconto na Base do IPI Geral Padrão (%)\" precisa ser informado."},
    };
    painel->carregar();
    for (const auto& c : casos) {
        painel->limpar();
        painel->txtObservacao->setText(QStringLiteral("não gravar"));
        (painel->*c.campo)->definirTexto(QString::fromUtf8(c.valor));
        ui::teste::clicar(painel->btnGravarPreferencia); // no question: the check stops first
        EXPECT_EQ(janela.rodape.trimmed(), QString::fromUtf8(c.mensagem));
    }
    EXPECT_EQ(observacao(), QString());
}

// A discount below zero is a surcharge on every sale of the party, and one above 100 % turns
// the price (or tax base) into a credit: refused, naming the field, and nothing of the tab written.
TEST_F(Preferencias, DescontoForaDeZeroACemRecusado)
{
    struct Caso {
        ui::CaixaMascara* PainelPreferencias::*campo;
        const char* rotulo;
        const char* valor;
        const char* regra;
    } casos[] = {
        {&PainelPreferencias::txtDescontoPadrao, "Desconto Geral Padrão (%)", "-5,00", "não pode ser negativo."},
        {&PainelPreferencias::txtDescontoPadraoBaseICMS, "Desconto na Base do ICMS Geral Padrão (%)", "-5,00",
         "não pode ser negativo."},
        {&PainelPreferencias::txtDescontoPadraoBaseIPI, "Desconto na Base do IPI Geral Padrão (%)", "-5,00",
         "não pode ser negativo."},
        {&PainelPreferencias::txtDescontoPadrao, "Desconto Geral Padrão (%)", "150,00",
         "não pode ser maior que 100."},
        {&PainelPreferencias::txtDescontoPadraoBaseICMS, "Desconto na Base do ICMS Geral Padrão (%)", "100,01",
         "não pode ser maior que 100."},
        {&PainelPreferencias::txtDescontoPadraoBaseIPI, "Desconto na Base do IPI Geral Padrão (%)", "1.000,00",
         "não pode ser maior que 100."},
    };
    painel->carregar();
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.rotulo) + " " + c.valor);
        painel->limpar();
        painel->txtObservacao->setText(QStringLiteral("não gravar"));
        (painel->*c.campo)->definirTexto(QString::fromUtf8(c.valor));
        confirmarGravacao();
        roteiro()
            .esperarMensagem(
                QStringLiteral("O campo \"%1\" %2").arg(QString::fromUtf8(c.rotulo), QString::fromUtf8(c.regra)))
            .comIcone(ui::Icone::Exclamacao);
        ui::teste::clicar(painel->btnGravarPreferencia);
        EXPECT_EQ(roteiro().pendentes(), 0);
        EXPECT_EQ(observacao(), QString());
    }
    for (const char* c : {"DescontoPadrao", "DescontoPadraoBaseICMS", "DescontoPadraoBaseIPI"})
        EXPECT_DOUBLE_EQ(coluna(c).toDouble(), 0) << c;
}

TEST_F(Preferencias, VendedorETransportadorEscolhidosOuAchadosPeloNumero)
{
    // The head office as seller and carrier: only the carrier list takes operating units.
    executar("INSERT INTO Pessoa_ClassePessoa (PessoaID, ClassePessoaID) VALUES (7, 2)");
    executar("INSERT INTO Pessoa_ClassePessoa (PessoaID, ClassePessoaID) VALUES (7, 6)");
    const QString empresa = QString::fromLatin1(schema::teste::ksNomeEmpresaTeste);
    painel->carregar();
    ASSERT_TRUE(ui::teste::escolherTexto(painel->cmbVendedor, QStringLiteral("Vendedor Um")));
    EXPECT_EQ(painel->cmbVendedor->tag(), QString::number(kVendedor));
    EXPECT_EQ(painel->txtCpfCnpjVendedor->text(), QLatin1String(kCpfVendedor));
    EXPECT_EQ(painel->cmbVendedor->findText(QStringLiteral("Transportes Rapidos")), -1);
    EXPECT_EQ(painel->cmbVendedor->findText(empresa), -1);
    soltarLista(painel->cmbTransportador);
    EXPECT_GE(painel->cmbTransportador->findText(QStringLiteral("Transportes Rapidos")), 0);
    EXPECT_GE(painel->cmbTransportador->findText(empresa), 0);
    EXPECT_EQ(painel->cmbTransportador->findText(QStringLiteral("Vendedor Um")), -1);

    struct Caso {
        QLineEdit* PainelPreferencias::*caixa;
        QPushButton* PainelPreferencias::*buscar;
        ui::Combo* PainelPreferencias::*combo;
        const char* numero;
        long achado; // 0: not found
        const char* nome;
        const char* mensagem;
    } casos[] = {
        {&PainelPreferencias::txtCpfCnpjTransportador, &PainelPreferencias::btnBuscarTransportador,
         &PainelPreferencias::cmbTransportador, kCnpjTransportador, kTransportador, "Transportes Rapidos", ""},
        {&PainelPreferencias::txtCpfCnpjVendedor, &PainelPreferencias::btnBuscarVendedor,
         &PainelPreferencias::cmbVendedor, kCnpjTransportador, 0, "",
         "O CPF/CNPJ 11222333000181 não existe no Banco de Dados."},
        {&PainelPreferencias::txtCpfCnpjVendedor, &PainelPreferencias::btnBuscarVendedor,
         &PainelPreferencias::cmbVendedor, "", 0, "", "O campo \"CPF/CNPJ\" precisa ser informado."},
        {&PainelPreferencias::txtCpfCnpjVendedor, &PainelPreferencias::btnBuscarVendedor,
         &PainelPreferencias::cmbVendedor, "111x", 0, "", "O campo \"CPF/CNPJ\" precisa ser numérico."},
        {&PainelPreferencias::txtCpfCnpjVendedor, &PainelPreferencias::btnBuscarVendedor,
         &PainelPreferencias::cmbVendedor, kCpfVendedor, kVendedor, "Vendedor Um", ""},
    };
    for (const auto& c : casos) {
        janela.rodape.clear();
        (painel->*c.caixa)->setText(QString::fromLatin1(c.numero));
        ui::teste::clicar(painel->*c.buscar);
        EXPECT_EQ(janela.rodape.trimmed(), QString::fromUtf8(c.mensagem)) << c.numero;
        if (c.achado != 0) {
            EXPECT_EQ((painel->*c.combo)->tag(), QString::number(c.achado)) << c.numero;
            EXPECT_EQ((painel->*c.combo)->texto(), QString::fromUtf8(c.nome)) << c.numero;
        } else if (QByteArray(c.mensagem).contains("existe")) {
            EXPECT_EQ((painel->*c.combo)->tag().toLong(), 0) << c.numero;
            EXPECT_EQ((painel->*c.combo)->texto(), QString()) << c.numero;
        }
    }
    // Enter in the box searches too.
    ui::teste::clicar(painel->btnLimparVendedor);
    EXPECT_EQ(painel->cmbVendedor->tag(), QString());
    painel->txtCpfCnpjVendedor->setText(QLatin1String(kCpfVendedor));
    ui::teste::teclar(painel->txtCpfCnpjVendedor, Qt::Key_Return);
    EXPECT_EQ(painel->cmbVendedor->tag(), QString::number(kVendedor));

    gravar();
    EXPECT_EQ(coluna("VendedorID").toLongLong(), kVendedor);
    EXPECT_EQ(coluna("TransportadorID").toLongLong(), kTransportador);

    // A profile with no seller saves Null.
    ui::teste::clicar(painel->btnLimparVendedor);
    gravar();
    EXPECT_FALSE(coluna("VendedorID").isValid());
    EXPECT_EQ(coluna("TransportadorID").toLongLong(), kTransportador);
}

TEST_F(Preferencias, BotoesDeDescontoPassamAPessoaEATabela)
{
    ui::registrarJanelaComo<JanelaDescontoLote>(QStringLiteral("frmDGPr"));
    ui::registrarJanelaComo<JanelaDescontoProduto>(QStringLiteral("frmDesPr"));
    painel->carregar();
    struct Caso {
        QPushButton* PainelPreferencias::*botao;
        const char* janela;
        const char* tabela;
    } casos[] = {
        {&PainelPreferencias::btnProdutosLote, "frmDGPr", "DescontoClienteProduto"},
        {&PainelPreferencias::btnProdutoIndividual, "frmDesPr", "DescontoClienteProduto"},
        {&PainelPreferencias::btnDescontoBaseICMS, "frmDesPr", "DescontoClienteProdutoBaseICMS"},
        {&PainelPreferencias::btnDescontoBaseIPI, "frmDesPr", "DescontoClienteProdutoBaseIPI"},
    };
    for (const auto& c : casos) {
        glParametro1 = 0;
        gsParametro1.clear();
        Recebido r;
        roteiro().esperarModal(
            [&r](QDialog& d) {
                r = {d.objectName(), glParametro1, gsParametro1};
                return 0;
            },
            QString::fromLatin1(c.janela));
        ui::teste::clicar(painel->*c.botao);
        EXPECT_EQ(r.janela, QLatin1String(c.janela));
        EXPECT_EQ(r.pessoa, kCliente) << c.janela;
        EXPECT_EQ(r.tabela, QLatin1String(c.tabela)) << c.janela;
    }
    // Without the screens nothing opens.
    ui::removerRegistroJanela(QStringLiteral("frmDesPr"));
    glParametro1 = 0;
    ui::teste::clicar(painel->btnProdutoIndividual);
    EXPECT_EQ(glParametro1, 0);
}

TEST_F(Preferencias, SairDescarregaATela)
{
    ui::teste::clicar(painel->btnSairPreferencia);
    EXPECT_EQ(saidas, 1);
}

// The profile and the remark are one save: a failure of either leaves both as they were.
TEST_F(Preferencias, GravacaoQueFalhaNaoGravaPerfilNemObservacao)
{
    executar("UPDATE PessoaCliente SET DescontoPadrao = 1 WHERE PessoaID = ?", {qlonglong(kCliente)});
    executar("UPDATE Pessoa SET Observacao = 'antes' WHERE PessoaID = ?", {qlonglong(kCliente)});
    pessoas::PreferenciasPessoa p;
    p.descontoPadrao = 9;
    p.vendedorID = kVendedor;
    p.observacao = QStringLiteral("depois");

    // The remark statement, the second, refused by the database.
    schema::teste::VigiaDaConexao recusando;
    recusando->falharEm = QStringLiteral("SET Observacao");
    recusando->falharSempre = true;
    recusando->tipoFalha = db::TipoErro::Integridade;
    recusando->mensagemFalha = QStringLiteral("observacao recusada");
    roteiro().esperarMensagemContendo(QStringLiteral("observacao recusada"));
    const comum::Resultado r = pessoas::gravarPreferencias(kCliente, p, 1);
    recusando.devolver();
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, QStringLiteral("Erro na gravação do registro."));
    EXPECT_DOUBLE_EQ(coluna("DescontoPadrao").toDouble(), 1);
    EXPECT_FALSE(coluna("VendedorID").isValid());
    EXPECT_EQ(observacao(), QStringLiteral("antes"));

    // A group that may not write: the refusal, and nothing written.
    roteiro().esperarMensagem(QStringLiteral("Gravação de Registros não permitida para este Grupo de Usuários"));
    EXPECT_FALSE(pessoas::gravarPreferencias(kCliente, p, 0).ok);
    EXPECT_DOUBLE_EQ(coluna("DescontoPadrao").toDouble(), 1);

    // The same through the screen.
    painel->carregar();
    permissao = 0;
    confirmarGravacao();
    roteiro().esperarMensagem(QStringLiteral("Gravação de Registros não permitida para este Grupo de Usuários"));
    ui::teste::clicar(painel->btnGravarPreferencia);
    EXPECT_EQ(observacao(), QStringLiteral("antes"));

    // And it all goes through once allowed.
    EXPECT_TRUE(pessoas::gravarPreferencias(kCliente, p, 1).ok);
    EXPECT_DOUBLE_EQ(coluna("DescontoPadrao").toDouble(), 9);
    EXPECT_EQ(observacao(), QStringLiteral("depois"));
}

TEST_F(Preferencias, NadaEGravadoNemAbertoSemPessoaCarregada)
{
    ui::registrarJanelaComo<JanelaDescontoProduto>(QStringLiteral("frmDesPr"));
    pessoaHeld = 0;
    painel->carregar();
    EXPECT_FALSE(painel->btnGravarPreferencia->isEnabled());
    painel->msGravarPreferencia(); // no question, no write
    ui::teste::clicar(painel->btnProdutoIndividual);
    EXPECT_EQ(glParametro1, 0);
}

} // namespace
