// The mailing selection and the labels it makes: which parties and addresses come,
// the five lines of a label in each model, where the custom layout puts each text,
// the three-column sheet rows, the workstation's work rows and the e-mail export.
#include "parties/etiquetas_mala.h"
#include "parties/mala_direta.h"

#include "common/execucao.h"
#include "common/globais.h"
#include "platform/arquivos/texto_ansi.h"
#include "schema/fixture/basedados_teste.h"
#include "schema/fixture/consulta_teste.h"
#include "schema/fixture/exemplos_teste.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace pessoas;

namespace {

class MalaDireta : public schema::teste::TesteComBaseDados {
protected:
    void SetUp() override
    {
        TesteComBaseDados::SetUp();
        executar("INSERT INTO Cidade (CidadeID, Descricao, EstadoID, UnidadeOperacionalID) VALUES (901, 'São Paulo', 1, 7)");
        executar("INSERT INTO Cidade (CidadeID, Descricao, EstadoID, UnidadeOperacionalID) VALUES (902, 'Goiânia', 17, 7)");
        executar("INSERT INTO Bairro (BairroID, Descricao, CidadeID, UnidadeOperacionalID) VALUES (901, 'Sé', 901, 7)");
        executar("INSERT INTO Bairro (BairroID, Descricao, CidadeID, UnidadeOperacionalID) VALUES (902, 'Setor Bueno', 902, 7)");
        executar("INSERT INTO AtividadeComercial (AtividadeComercialID, Descricao, UnidadeOperacionalID) "
                 "VALUES (5, 'Varejo', 7)");
    }

    void executar(const char* sql, const QVariantList& p = {}) { conexao().executar(QString::fromUtf8(sql), p); }
    long numero(const QString& sql) { return schema::teste::numero(conexao(), sql); }

    void pessoa(long id, const char* nome, int tipo, const char* email, QList<int> classes, bool perfil = true,
                long atividade = 0)
    {
        schema::teste::inserirPessoa(conexao(), {.id = id,
                                                 .nome = QString::fromUtf8(nome),
                                                 .tipoPessoa = tipo,
                                                 .email = email ? QVariant(QString::fromUtf8(email)) : QVariant(),
                                                 .classes = classes});
        if (perfil)
            executar("INSERT INTO PessoaCliente (PessoaID, CentroCustoID, AtividadeComercialID, DescontoPadrao, "
                     "DescontoPadraoBaseICMS, DescontoPadraoBaseIPI, UnidadeOperacionalID) VALUES (?, 1, ?, 0, 0, 0, 7)",
                     {qlonglong(id), atividade ? QVariant(qlonglong(atividade)) : QVariant()});
    }
    void endereco(long pessoa, int tipo, const char* rua, const char* complemento, long bairro, const char* cep = "74000100")
    {
        static long id = 900;
        executar("INSERT INTO PessoaEndereco (PessoaEnderecoID, PessoaID, TipoEnderecoID, Logradouro, Numero, "
                 "Complemento, Cep, BairroID, UnidadeOperacionalID) VALUES (?, ?, ?, ?, '10', ?, ?, ?, 7)",
                 {qlonglong(++id), qlonglong(pessoa), tipo, QString::fromUtf8(rua),
                  complemento ? QVariant(QString::fromUtf8(complemento)) : QVariant(),
                  cep ? QVariant(QString::fromUtf8(cep)) : QVariant(), qlonglong(bairro)});
    }
    static SelecaoMala tudo()
    {
        SelecaoMala s;
        s.tiposPessoa = {1, 2};
        s.classes = {1, 4, 6};
        s.tiposEndereco = {1, 2, 3, 4};
        return s;
    }
    QStringList nomes(const SelecaoMala& s)
    {
        QStringList r;
        for (const EnderecoEtiqueta& e : lerEnderecosEtiqueta(gfMontarSelecaoMala(s, true)))
            r << e.nome + QLatin1Char('/') + e.logradouro;
        r.sort(); // the addresses of one party come in no set order
        return r;
    }
    static QList<QStringList> etiquetas(int n)
    {
        QList<QStringList> r;
        for (int i = 1; i <= n; ++i)
            r << QStringList{QStringLiteral("Nome %1").arg(i), QStringLiteral("Rua"), QStringLiteral("Bairro"),
                             QStringLiteral("74000-100"), QString()};
        return r;
    }
};

TEST_F(MalaDireta, SelecaoPorTipoClasseEnderecoAtividadeELocalidade)
{
    pessoa(50, "Ana Goiânia", 1, "ana@exemplo.com.br", {1, 4}, true, 5); // client and supplier
    endereco(50, 2, "Rua Goiás", nullptr, 902);
    endereco(50, 4, "Avenida T-63", "Sala 2", 902);
    pessoa(51, "Bruno São Paulo", 2, "bruno", {6});
    endereco(51, 2, "Praça da Sé", nullptr, 901);
    pessoa(52, "Carla Sem Perfil", 1, "carla@exemplo.com.br", {1}, false);
    endereco(52, 2, "Rua Sem Perfil", nullptr, 901);
    pessoa(53, "Davi Vendedor", 1, "davi@exemplo.com.br", {2});
    endereco(53, 2, "Rua Vendedor", nullptr, 901);

    struct Caso {
        const char* nome;
        std::function<void(SelecaoMala&)> ajustar;
        QStringList esperado;
    };
    const QString a4 = QStringLiteral("Ana Goiânia/Avenida T-63"), a2 = QStringLiteral("Ana Goiânia/Rua Goiás"),
                  b = QStringLiteral("Bruno São Paulo/Praça da Sé");
    const Caso casos[] = {
        {"tudo", [](SelecaoMala&) {}, {a4, a2, b}}, // one label per address, not per matching role
        {"jurídica", [](SelecaoMala& s) { s.tiposPessoa = {2}; }, {b}},
        {"fornecedor", [](SelecaoMala& s) { s.classes = {4}; }, {a4, a2}},
        {"entrega", [](SelecaoMala& s) { s.tiposEndereco = {4}; }, {a4}},
        {"atividade", [](SelecaoMala& s) { s.atividadeComercialID = 5; }, {a4, a2}},
        {"pessoa", [](SelecaoMala& s) { s.pessoaID = 51; }, {b}},
        {"a cidade vence o estado", [](SelecaoMala& s) {
             s.paisID = 1;
             s.estadoID = 17;
             s.cidadeID = 901;
         },
         {b}},
        {"estado", [](SelecaoMala& s) { s.estadoID = 17; }, {a4, a2}},
        {"bairro", [](SelecaoMala& s) { s.bairroID = 901; }, {b}},
    };
    for (const Caso& c : casos) {
        SelecaoMala s = tudo();
        c.ajustar(s);
        EXPECT_EQ(nomes(s), c.esperado) << c.nome;
    }
    // The export reads the parties without their addresses.
    EXPECT_EQ(gfLinhaEmails(gfPessoasDaSelecao(tudo())), QStringLiteral("ana@exemplo.com.br"));
}

TEST_F(MalaDireta, CincoLinhasDeCadaModelo)
{
    EnderecoEtiqueta e{QStringLiteral("Ana Goiânia"), QStringLiteral("Rua Goiás"), QStringLiteral("10"),
                       QStringLiteral("Sala 2"), QStringLiteral("74000100"), QStringLiteral("Brasil"),
                       QStringLiteral("GO"), QStringLiteral("Goiânia"), QStringLiteral("Setor Bueno")};
    EXPECT_EQ(linhasEtiqueta(e, kModeloPersonalizado, QStringLiteral("Feliz Natal")),
              (QStringList{"Ana Goiânia", "Rua Goiás, 10 - Sala 2", "Setor Bueno - Goiânia / GO", "74000-100",
                           "Feliz Natal"}));
    EXPECT_EQ(linhasEtiqueta(e, kModeloPimacoA4255, {}),
              (QStringList{"Ana Goiânia", "Rua Goiás,10 - Sala 2", "Setor Bueno - Goiânia/GO", "74000-100", ""}));
    e.complemento.clear();
    e.cep.clear();
    EXPECT_EQ(linhasEtiqueta(e, kModeloPersonalizado, {})[1], QStringLiteral("Rua Goiás, 10"));
    EXPECT_EQ(linhasEtiqueta(e, kModeloPimacoA4255, {})[3], QString());
}

TEST_F(MalaDireta, LayoutPersonalizadoPosicionaLinhasColunasEPaginas)
{
    const LayoutMala padrao = lerLayoutMala().value();
    EXPECT_EQ(padrao.nomeFonte, QStringLiteral("Arial Narrow"));
    EXPECT_EQ(padrao.horizontal, 2);
    EXPECT_EQ(padrao.vertical, 8);

    // 16 labels a page: the 17th opens the second page at the top left.
    const QList<TextoEtiqueta> t = posicionarEtiquetas(padrao, etiquetas(17));
    ASSERT_EQ(t.size(), 17 * 4);
    EXPECT_EQ(t.first().texto, QStringLiteral("Nome 1"));
    EXPECT_TRUE(t.first().negrito);
    EXPECT_FALSE(t[2].negrito);
    auto onde = [&](const QString& texto) {
        for (const TextoEtiqueta& x : t)
            if (x.texto == texto) return QString("%1:%2,%3").arg(x.pagina).arg(x.x).arg(x.y);
        return QString();
    };
    EXPECT_EQ(onde(QStringLiteral("Nome 2")), QStringLiteral("1:4800,0"));
    EXPECT_EQ(onde(QStringLiteral("Nome 3")), QStringLiteral("1:0,1880")); // 4 × 300 + 680 further down
    EXPECT_EQ(onde(QStringLiteral("Nome 16")), QStringLiteral("1:4800,13160"));
    EXPECT_EQ(onde(QStringLiteral("Nome 17")), QStringLiteral("2:0,0"));
    int linhasDaRua = 0;
    for (const TextoEtiqueta& x : t)
        if (x.texto == QStringLiteral("Rua") && x.pagina == 1 && x.y == 300) ++linhasDaRua;
    EXPECT_EQ(linhasDaRua, 2);

    // Seven labels two across make four rows, the last holding one label; offsets move the grid.
    LayoutMala deslocado = padrao;
    deslocado.alturaInicial = 100;
    deslocado.esquerdaInicial = 200;
    const QList<TextoEtiqueta> sete = posicionarEtiquetas(deslocado, etiquetas(7));
    EXPECT_EQ(sete.last().texto, QStringLiteral("74000-100"));
    EXPECT_EQ(sete.last().x, 200);
    EXPECT_EQ(sete.last().y, 100 + 3 * 1880 + 3 * 300);

    for (auto [horizontal, vertical] : {std::pair{0, 8}, std::pair{2, 0}}) {
        LayoutMala ruim = padrao;
        ruim.horizontal = horizontal;
        ruim.vertical = vertical;
        EXPECT_TRUE(falhaLayoutMala(ruim));
        EXPECT_TRUE(posicionarEtiquetas(ruim, etiquetas(3)).isEmpty());
    }
    EXPECT_FALSE(falhaLayoutMala(padrao));
}

TEST_F(MalaDireta, LinhasDeTrabalhoSaoDaEstacaoEAFolhaAgrupaDeTresEmTres)
{
    executar("INSERT INTO EtiquetaMala (Nome, NumeroHD, UnidadeOperacionalID) VALUES ('Outra estação', 'HD-2', 7)");
    auto comNome = [](const char* nome) {
        EnderecoEtiqueta e;
        e.nome = QString::fromUtf8(nome);
        return e;
    };
    const EnderecoEtiqueta p = comNome("Pedro"), q = comNome("Quitéria"), r = comNome("Abel");
    ASSERT_TRUE(gravarEtiquetasPersonalizadas({p, q, r}, 2, 1));
    QStringList lidos;
    for (const EnderecoEtiqueta& e : lerEtiquetasPersonalizadas()) lidos << e.nome;
    EXPECT_EQ(lidos, (QStringList{"Abel", "Abel", "Pedro", "Pedro", "Quitéria", "Quitéria"}));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM EtiquetaMala WHERE NumeroHD = 'HD-2'"), 1);

    // Without write permission nothing changes, and the refusal is the write routine's.
    roteiro().esperarQualquerMensagem();
    EXPECT_FALSE(gravarEtiquetasPersonalizadas({p}, 1, 0));
    EXPECT_EQ(lerEtiquetasPersonalizadas().size(), 6);

    ASSERT_TRUE(gravarFolhaEtiquetas({p, q, r}, 2, QStringLiteral("Rodapé"), 1));
    const report::Dados folha = lerFolhaEtiquetas();
    ASSERT_EQ(folha.quantidadeLinhas(), 2);
    auto celula = [&](int linha, const char* coluna) { return folha.valor(linha, QLatin1String(coluna)).toString(); };
    EXPECT_EQ(QStringList({celula(0, "ColunaALinha1"), celula(0, "ColunaBLinha1"), celula(0, "ColunaCLinha1")}),
              (QStringList{"Pedro", "Pedro", "Quitéria"}));
    EXPECT_EQ(QStringList({celula(1, "ColunaALinha1"), celula(1, "ColunaBLinha1"), celula(1, "ColunaCLinha1")}),
              (QStringList{"Quitéria", "Abel", "Abel"}));
    EXPECT_EQ(celula(1, "ColunaCLinha5"), QStringLiteral("Rodapé"));

    ASSERT_TRUE(gravarFolhaEtiquetas({p}, 1, {}, 1)); // a run replaces the rows before it
    const report::Dados uma = lerFolhaEtiquetas();
    ASSERT_EQ(uma.quantidadeLinhas(), 1);
    EXPECT_TRUE(uma.valor(0, QStringLiteral("ColunaBLinha1")).isNull());
}

TEST_F(MalaDireta, ExportacaoEscreveOsEnderecosUteisNumaLinha)
{
    pessoa(50, "Ana", 1, "ana@exemplo.com.br", {1});
    pessoa(51, "Bruno", 1, "", {1});
    pessoa(52, "Carla", 1, "sem arroba", {1});
    pessoa(53, "Davi", 1, "davi@exemplo.com.br", {1});
    const QString pasta = base().pasta();
    gfExportarEmails(gfPessoasDaSelecao(tudo()), pasta);
    QString conteudo;
    ASSERT_TRUE(arquivos::lerArquivoAnsi(QDir(pasta).filePath(ksArquivoMalaDireta), conteudo));
    EXPECT_EQ(conteudo, QStringLiteral("ana@exemplo.com.br;davi@exemplo.com.br\r\n"));
    // Clients' addresses: readable by the user alone.
    EXPECT_EQ(QFile::permissions(QDir(pasta).filePath(ksArquivoMalaDireta)),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);

    SelecaoMala s = tudo();
    s.pessoaID = 53;
    gfExportarEmails(gfPessoasDaSelecao(s), pasta);
    ASSERT_TRUE(arquivos::lerArquivoAnsi(QDir(pasta).filePath(ksArquivoMalaDireta), conteudo));
    EXPECT_EQ(conteudo, QStringLiteral("davi@exemplo.com.br\r\n"));
}

// The export window is handed party ids, never query text: anything else in the argument is
// dropped, and the addresses come in the order of the ids given.
TEST_F(MalaDireta, ExportacaoRecebeIdsENaoTextoDeConsulta)
{
    pessoa(50, "Ana", 1, "ana@exemplo.com.br", {1});
    pessoa(53, "Davi", 1, "davi@exemplo.com.br", {1});
    const struct {
        const char* argumento;
        QList<long> ids;
    } casos[] = {
        {"53;50", {53, 50}},
        {"53; x ;-3;50 OR 1=1;50", {53, -3, 50}},
        {"SELECT Email FROM Pessoa", {}},
        {"", {}},
    };
    for (const auto& c : casos) EXPECT_EQ(gfLerPessoas(QString::fromUtf8(c.argumento)), c.ids) << c.argumento;
    const QList<long> escolhidas = gfPessoasDaSelecao(tudo());
    EXPECT_TRUE(escolhidas.contains(50) && escolhidas.contains(53));
    EXPECT_EQ(gfLerPessoas(gfTextoPessoas(escolhidas)), escolhidas);
    EXPECT_EQ(gfLinhaEmails({53, 50, 999}), QStringLiteral("davi@exemplo.com.br;ana@exemplo.com.br"));
    const QString pasta = base().pasta();
    gfExportarEmails(gfLerPessoas(QStringLiteral("SELECT Email FROM Pessoa")), pasta);
    QString conteudo;
    ASSERT_TRUE(arquivos::lerArquivoAnsi(QDir(pasta).filePath(ksArquivoMalaDireta), conteudo));
    EXPECT_EQ(conteudo, QStringLiteral("\r\n"));
}

} // namespace
