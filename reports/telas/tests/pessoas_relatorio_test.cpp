// The client and supplier lists on a small register: which parties each class, place, route,
// seller and registration period lists and in which order, their first telephone, the detailed
// address groups and the spreadsheet written from what the detailed list really wrote.
#include "reports/telas/tests/apoio_comerciais.h"

#include "platform/ui/combo.h"
#include "platform/planilha/leitor_xlsx.h"
#include "common/globais.h"
#include "common/telas/abertura.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/grupos.h"
#include "platform/ui/servicos.h"
#include "platform/ui/teste/tela.h"
#include "reports/pessoas_relatorio.h"
#include "reports/telas/frmRelCl.h"
#include "schema/fixture/exemplos_teste.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include <functional>
#include <vector>

namespace {

using namespace relatorios;

class ListasPessoas : public relatorios::teste::TesteComercial {
protected:
    void SetUp() override
    {
        TesteComercial::SetUp();
        //  party  classes          profile  address                      registered   note
        //  501    client+supplier  yes      commercial Sé, billing Bueno 31/12/2024   seller 601, code C501
        //  502    supplier         yes      commercial Jundiaí (no DDD)  01/01/2025
        //  503    client           yes      none                         02/01/2025
        //  504    carrier          yes      commercial Sé                31/12/2024   disabled
        //  505    contact          yes      none                         -
        //  506    client           no       commercial Sé                31/12/2024
        schema::teste::inserirPessoa(conexao(),
                                     {.id = 504, .nome = QStringLiteral("Transportadora Goiânia"), .desabilitado = 1});
        schema::teste::inserirPessoa(conexao(), {.id = 505,
                                                 .nome = QStringLiteral("Contato Ana"),
                                                 .tipoPessoa = 1,
                                                 .desabilitado = 0});
        schema::teste::inserirPessoa(conexao(), {.id = 506,
                                                 .nome = QStringLiteral("Cliente sem Perfil"),
                                                 .tipoPessoa = 1,
                                                 .desabilitado = 0});
        executar("UPDATE Pessoa SET Desabilitado = 0 WHERE PessoaID IN (501, 502, 503)");
        executar("UPDATE Pessoa SET Codigo = 'C501', NomeFantasia = 'Comércio SP', NomeContato = 'Márcia', "
                 "Email = 'compras@comerciosp.com.br' WHERE PessoaID = 501");
        for (const auto& [id, data] : {std::pair{501, "2024-12-31"},
                                       {502, "2025-01-01"},
                                       {503, "2025-01-02"},
                                       {504, "2024-12-31"},
                                       {506, "2024-12-31"}})
            executar(QStringLiteral("UPDATE Pessoa SET DataNascimento = ? WHERE PessoaID = ?"),
                     {QString::fromLatin1(data), id});
        for (const auto& [pessoa, classe] :
             {std::pair{501, 1}, {501, 4}, {502, 4}, {503, 1}, {504, 6}, {505, 12}, {506, 1}})
            executar(QStringLiteral("INSERT INTO Pessoa_ClassePessoa (PessoaID, ClassePessoaID) VALUES (?, ?)"),
                     {pessoa, classe});
        for (int p : {501, 502, 503, 504, 505})
            executar(QStringLiteral("INSERT INTO PessoaCliente (UnidadeOperacionalID, PessoaID, CentroCustoID, "
                                    "VendedorID, DescontoPadrao, DescontoPadraoBaseICMS, DescontoPadraoBaseIPI) VALUES "
                                    "(7, ?, 1, ?, 0, 0, 0)"),
                     {p, p == 501 ? QVariant(601) : QVariant()});
        endereco(1, 501, 2, "Praça da Sé", "100", 9101, "3333-4444", "01001000");
        endereco(2, 501, 3, "Avenida T-10", "55", 9102, "3281-0000", "74223060");
        endereco(3, 502, 2, "Rua Jundiaí", "7", 9103, "3311-2200", "75110010");
        endereco(4, 504, 2, "Rua Direita", "1", 9101, "3105-0000", "01002000");
        endereco(5, 506, 2, "Rua do Carmo", "2", 9101, "3106-0000", "01003000");
        executar("INSERT INTO Roteiro (UnidadeOperacionalID, RoteiroID, Descricao) VALUES (7, 1, 'Rota Centro-Oeste')");
        executar("INSERT INTO RoteiroBairro (UnidadeOperacionalID, RoteiroBairroID, RoteiroID, BairroID, Posicao) "
                 "VALUES (7, 1, 1, 9103, 1), (7, 2, 1, 9101, 2)");
    }
    void endereco(long id, long pessoa, int tipo, const char* rua, const char* numeroCasa, long bairro,
                  const char* telefone, const char* cep)
    {
        executar(QStringLiteral(
                     "INSERT INTO PessoaEndereco (PessoaEnderecoID, PessoaID, TipoEnderecoID, Logradouro, "
                     "Numero, BairroID, Telefone1, Cep, UnidadeOperacionalID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 7)"),
                 {qlonglong(id), qlonglong(pessoa), tipo, QString::fromUtf8(rua), QString::fromLatin1(numeroCasa),
                  qlonglong(bairro), QString::fromLatin1(telefone), QString::fromLatin1(cep)});
    }
    static std::vector<long> pessoas(const report::Dados& d)
    {
        std::vector<long> r;
        for (int i = 0; i < d.quantidadeLinhas(); ++i) r.push_back(long(d.valor(i, "PessoaID").toLongLong()));
        return r;
    }
};

TEST_F(ListasPessoas, CadaFiltroDaListaSintetica)
{
    struct Caso {
        const char* nome;
        std::function<void(FiltroPessoas&)> ajustar;
        std::vector<long> esperadas;
    };
    const std::vector<Caso> casos{
        {"todas as classes, ativos", [](FiltroPessoas&) {}, {501, 505, 502, 503}},
        {"com os desativados", [](FiltroPessoas& f) { f.somenteAtivos = false; }, {501, 505, 502, 503, 504}},
        {"só fornecedores", [](FiltroPessoas& f) { f.cliente = f.transportador = f.contato = false; }, {501, 502}},
        {"cadastrados na virada do ano",
         [](FiltroPessoas& f) {
             f.inicial = QDate(2024, 12, 31);
             f.final = QDate(2025, 1, 1);
         },
         {501, 502}},
        {"estado de Goiás", [this](FiltroPessoas& f) { f.estadoId = go; }, {501, 502}},
        {"cidade de São Paulo", [](FiltroPessoas& f) { f.cidadeId = 9001; }, {501}},
        {"país", [](FiltroPessoas& f) { f.paisId = 1; }, {501, 502}},
        {"roteiro, pela posição", [](FiltroPessoas& f) { f.roteiroId = 1; }, {502, 501}},
        {"um vendedor", [](FiltroPessoas& f) { f.vendedorId = 601; }, {501}},
        {"sem contatos", [](FiltroPessoas& f) { f.contato = false; }, {501, 502, 503}},
    };
    for (const Caso& c : casos) {
        FiltroPessoas f;
        c.ajustar(f);
        const ListaPessoas l = gfMontarSinteticoPessoas(f, 1);
        ASSERT_TRUE(l.resultado.ok) << c.nome;
        EXPECT_EQ(pessoas(l.dados), c.esperadas) << c.nome;
    }
    const ListaPessoas l = gfMontarSinteticoPessoas({}, 1);
    const char* fones[] = {"(11) 3333-4444", "", "() 3311-2200", ""};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(l.dados.valor(i, "Fone").toString(), QString::fromLatin1(fones[i])) << i;
    EXPECT_EQ(l.dados.valor(0, "Contato").toString(), QStringLiteral("Márcia"));
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM RelatorioClienteSintetico")), 0);
}

// A number stored with its own area code is shown as it is, never with the city's code again.
TEST_F(ListasPessoas, TelefoneJaComDddNaoRepeteOCodigo)
{
    executar("UPDATE PessoaEndereco SET Telefone1 = '(11) 3333-4444', Telefone2 = '11 98765-4321', Fax = '3105-0001' "
             "WHERE PessoaEnderecoID = 1");
    const ListaPessoas s = gfMontarSinteticoPessoas({}, 1);
    ASSERT_TRUE(s.resultado.ok);
    EXPECT_EQ(s.dados.valor(0, "Fone").toString(), QStringLiteral("(11) 3333-4444"));
    const ListaPessoas a = gfMontarAnaliticoPessoas({}, 1);
    ASSERT_TRUE(a.resultado.ok);
    const struct {
        const char* coluna;
        const char* valor;
    } celulas[] = {{"Fone1Comercial", "(11) 3333-4444"},
                   {"Fone2Comercial", "11 98765-4321"},
                   {"Fone3Comercial", "(11) 3105-0001"},
                   {"Fone1Cobranca", "(62) 3281-0000"}};
    for (const auto& c : celulas)
        EXPECT_EQ(a.dados.valor(0, c.coluna).toString(), QString::fromLatin1(c.valor)) << c.coluna;
}

TEST_F(ListasPessoas, TituloFiltroEProgresso)
{
    FiltroPessoas f;
    EXPECT_EQ(gfTituloPessoas(f), QStringLiteral("Relatório de  Clientes/ Fornecedores/ Transportadores/ Contatos"));
    f.fornecedor = f.contato = false;
    EXPECT_EQ(gfTituloPessoas(f), QStringLiteral("Relatório de  Clientes/ Transportadores"));
    f.paisId = 1;
    f.estadoId = go;
    f.vendedorId = 601;
    EXPECT_EQ(gfFiltroPessoasResumido(f, {.pais = QStringLiteral("Brasil"),
                                          .estado = QStringLiteral("Goiás"),
                                          .vendedor = QStringLiteral("Ana Vendedora")}),
              QStringLiteral("Classe: Cliente, Transportador - Localização: Brasil, Goiás - Vendedor/Comprador: Ana "
                             "Vendedora"));
    EXPECT_EQ(gfProgressoPessoas(5, 120), QStringLiteral("Processando  5 de 120 de registros. Aguarde..."));
    std::vector<int> vistos;
    gfMontarAnaliticoPessoas({}, 1, [&](int atual, int total) {
        EXPECT_LE(atual, total);
        vistos.push_back(atual);
    });
    EXPECT_EQ(vistos, (std::vector<int>{1, 2}));
}

TEST_F(ListasPessoas, AnaliticoEPlanilhaDoQueFoiGravado)
{
    const ListaPessoas l = gfMontarAnaliticoPessoas({}, 1);
    ASSERT_TRUE(l.resultado.ok);
    ASSERT_EQ(pessoas(l.dados), (std::vector<long>{501, 502})); // no address: never in the detailed list
    const struct {
        int linha;
        const char* coluna;
        const char* valor;
    } celulas[] = {{0, "Codigo", "C501"},
                   {0, "Cnpj", "11.444.777/0001-61"},
                   {0, "Razao", "Comércio São Paulo Ltda"},
                   {0, "EnderecoComercial", "Praça da Sé"},
                   {0, "CepComercial", "01001-000"},
                   {0, "BairroComercial", "Sé"},
                   {0, "CidadeComercial", "São Paulo"},
                   {0, "UfComercial", "SP"},
                   {0, "Fone1Comercial", "(11) 3333-4444"},
                   {0, "CidadeCobranca", "Goiânia"},
                   {0, "Fone1Cobranca", "(62) 3281-0000"},
                   {1, "CidadeComercial", "Anápolis"},
                   {1, "UfComercial", "GO"}};
    for (const auto& c : celulas)
        EXPECT_EQ(l.dados.valor(c.linha, c.coluna).toString(), QString::fromUtf8(c.valor)) << c.coluna;
    EXPECT_TRUE(l.dados.valor(1, "Fone1Comercial").isNull()); // no area code on the city
    EXPECT_TRUE(l.dados.valor(0, "EnderecoEntrega").isNull());
    EXPECT_EQ(l.dados.valor(0, "Tipo").toString(), QStringLiteral("Jurídica"));

    const QString arquivo = pdf(QStringLiteral("clientes.xlsx"));
    ASSERT_TRUE(gfExportarPessoas(l.dados, arquivo).ok);
    QString erro;
    const auto folha = planilha::lerFolhaXlsx(arquivo, QStringLiteral("Sheet1"), erro);
    ASSERT_TRUE(folha) << erro.toStdString();
    EXPECT_EQ(folha->ultimaLinha(), 3);
    const char* titulos[] = {"CÓDIGO",  "NOME",     "TIPO",   "CNPJ/CPF", "INSCR.EST/RG", "FANTASIA",
                             "CONTATO", "TELEFONE", "EMAIL",  "ENDEREÇO", "NUMERO",       "COMPLEMENTO",
                             "CEP",     "BAIRRO",   "CIDADE", "UF"};
    for (int c = 0; c < 16; ++c) EXPECT_EQ(folha->celula(1, c + 1), QString::fromUtf8(titulos[c])) << c;
    const char* primeira[] = {"C501",
                              "COMÉRCIO SÃO PAULO LTDA",
                              "JURÍDICA",
                              "11.444.777/0001-61",
                              "110042490114",
                              "COMÉRCIO SP",
                              "MÁRCIA",
                              "(11) 3333-4444",
                              "compras@comerciosp.com.br",
                              "PRAÇA DA SÉ",
                              "100",
                              "",
                              "01001-000",
                              "SÉ",
                              "SÃO PAULO",
                              "SP"};
    for (int c = 0; c < 16; ++c)
        if (primeira[c]) {
            EXPECT_EQ(folha->celula(2, c + 1), QString::fromUtf8(primeira[c])) << c;
        }
    EXPECT_EQ(folha->celula(3, 1), QString()); // no code
    EXPECT_EQ(folha->celula(3, 2), QStringLiteral("DISTRIBUIDORA GOIÂNIA S.A."));
    EXPECT_EQ(folha->celula(3, 15), QStringLiteral("ANÁPOLIS"));
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM RelatorioClienteAnalitico")), 0);
}

TEST_F(ListasPessoas, TelaImprimeOsTresModelosEExporta)
{
    EXIGIR_PDFTOTEXT();
    auto* f = &comum::abrirJanela<frmRelCl>({});
    ASSERT_NE(f, nullptr);
    f->ativar();
    EXPECT_TRUE(f->chkDesativado->isChecked());
    EXPECT_TRUE(f->cmbPais->isEnabled());
    EXPECT_FALSE(f->cmbUF->isEnabled());
    EXPECT_FALSE(f->cmbRoteiro->isEnabled());
    for (QCheckBox* c : {f->chkCliente, f->chkFornecedor, f->chkTransportador, f->chkContato}) c->setChecked(false);
    ui::teste::clicar(f->btnImprimir);
    EXPECT_EQ(ui::servicos().textoRodape(), QStringLiteral(" Classe de Pessoa deve ser selecionada."));
    f->msLimpar();

    QString caminho = esperarImpressao(QStringLiteral("sintetico.pdf"));
    ASSERT_TRUE(ui::teste::clicar(f->btnImprimir));
    QString texto = textoPdf(caminho).simplified();
    for (const char* esperado : {"Relatório de Clientes/ Fornecedores/ Transportadores/ Contatos", "(11) 3333-4444",
                                 "() 3311-2200", "Contato Ana", "José da Conceição"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado;

    f->optTipo->marcar(2);
    EXPECT_FALSE(f->chkContato->isEnabled());
    EXPECT_FALSE(f->chkContato->isChecked());
    caminho = esperarImpressao(QStringLiteral("resumido.pdf"));
    ASSERT_TRUE(ui::teste::clicar(f->btnImprimir));
    texto = textoPdf(caminho).simplified();
    for (const char* esperado :
         {"Analítico Resumido", "Classe: Cliente, Fornecedor, Transportador", "Praça da Sé", "01001-000", "Anápolis"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado;
    EXPECT_FALSE(texto.contains(QStringLiteral("José da Conceição"))); // no address

    f->optTipo->marcar(1);
    caminho = esperarImpressao(QStringLiteral("analitico.pdf"));
    ASSERT_TRUE(ui::teste::clicar(f->btnImprimir));
    texto = textoPdf(caminho).simplified();
    for (const char* esperado : {"Endereço Cobrança", "Avenida T-10", "(62) 3281-0000", "Jurídica", "Comércio SP"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado;

    const QString planilha = pdf(QStringLiteral("clientes.xlsx"));
    roteiro().esperarMensagem(QStringLiteral("Confirma a exportação ?"), ui::Resposta::Sim);
    roteiro().esperarArquivoSalvar(planilha);
    ASSERT_TRUE(ui::teste::clicar(f->btnExportarExcell));
    EXPECT_EQ(roteiro().pendentes(), 0);
    QString erro;
    const auto folha = planilha::lerFolhaXlsx(planilha, QStringLiteral("Sheet1"), erro);
    ASSERT_TRUE(folha) << erro.toStdString();
    EXPECT_EQ(folha->celula(2, 2), QStringLiteral("COMÉRCIO SÃO PAULO LTDA"));
    EXPECT_EQ(folha->ultimaLinha(), 3);
    for (const char* t : {"RelatorioClienteSintetico", "RelatorioClienteAnalitico"})
        EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t))), 0) << t;
}

} // namespace
