#include "parties/telas/frmCidadeImportar.h"
#include "parties/telas/localidades.h"
#include "schema/fixture/conexao_vigiada.h"
#include "schema/fixture/janela_teste.h"

#include "common/globais.h"
#include "platform/db/conexao.h"
#include "platform/ui/combo.h"
#include "platform/ui/teste/tela.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QCheckBox>

namespace {

class Localidades : public schema::teste::TesteJanela {
protected:
    void preencherEstado(frmestad& f, const QString& nome, const QString& uf)
    {
        f.btnLimpar->click();
        f.cmbDescricao->setEditText(nome);
        f.txtUF->setText(uf);
        f.txtCodIBGE->setText(QStringLiteral("99"));
        ui::teste::escolher(f.cmbPais, 0);
        for (QLineEdit* t : {f.txtICMSVenda, f.txtICMSInterno, f.txtICMSFCP}) t->setText(QStringLiteral("12,5"));
    }

    // Statements the program's dialect does not offer, straight on the file.
    void executarDireto(const QString& sql)
    {
        {
            QSqlDatabase bd = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("direto"));
            bd.setDatabaseName(base().arquivo());
            ASSERT_TRUE(bd.open());
            QSqlQuery q(bd);
            ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
            bd.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("direto"));
        base().reabrirConexao();
    }

    // The city database file in the database folder.
    void criarFonte(const QList<QStringList>& linhas)
    {
        db::ParametrosConexao p;
        p.tipoAcesso = QStringLiteral("ACCESS");
        p.arquivo = QDir(gsCaminhoRede).filePath(QStringLiteral("Quendra.MDB"));
        p.criarSeAusente = true;
        auto c = db::Conexao::abrir(p);
        c->executar("CREATE TABLE Cidades (CodIBGE TEXT(7), CEP TEXT(8), Cidade TEXT(100), UF TEXT(2), DDD TEXT(2))");
        c->iniciarTransacao();
        for (const QStringList& l : linhas)
            c->executar("INSERT INTO Cidades (CodIBGE, CEP, Cidade, UF, DDD) VALUES (?, ?, ?, ?, ?)",
                        {l[0], l[1], l[2], l[3], l[4]});
        c->confirmar();
        c->fechar();
    }
};

TEST_F(Localidades, EstadosGravamASiglaEmMaiusculasESaoUnicosPorPais)
{
    auto& f = ui::formulario<frmestad>();
    ui::teste::mostrar(&f);
    EXPECT_FALSE(f.txtICMSRevenda->isEnabled()); // the company does not tell resellers apart
    preencherEstado(f, QStringLiteral("Novo Estado"), QStringLiteral("nx"));
    confirmarGravacao();
    ui::teste::clicar(f.btnGravar);
    EXPECT_EQ(texto("SELECT UF FROM Estado WHERE Nome = 'Novo Estado'"), QStringLiteral("NX"));
    EXPECT_EQ(texto("SELECT PercentualICMS FROM Estado WHERE Nome = 'Novo Estado'").toDouble(), 12.5);
    EXPECT_EQ(numero("SELECT PercentualICMSRevenda FROM Estado WHERE Nome = 'Novo Estado'"), 0);

    preencherEstado(f, QStringLiteral("Outro Nome"), QStringLiteral("SP"));
    ui::teste::clicar(f.btnGravar);
    EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("Registro já existe no banco de dados central."));

    // A state without a poverty fund is saved with the box left empty.
    f.btnLimpar->click();
    f.cmbDescricao->setEditText(QString());
    ASSERT_TRUE(ui::teste::escolherTexto(f.cmbDescricao, QStringLiteral("São Paulo")));
    f.txtICMSFCP->clear();
    confirmarGravacao();
    ui::teste::clicar(f.btnGravar);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Estado WHERE UF = 'SP' AND PercentualFCP = 0"), 1);

    preencherEstado(f, QStringLiteral("Estado"), QStringLiteral("NX"));
    f.txtICMSVenda->setText(QStringLiteral("doze"));
    ui::teste::clicar(f.btnGravar);
    EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("O campo \"Perc. ICMS (Venda)\" precisa ser numérico."));
}

// A rate below zero would make every sale to the state carry a tax credit: refused before the
// question, naming the field.
TEST_F(Localidades, EstadoRecusaAliquotaNegativa)
{
    auto& f = ui::formulario<frmestad>();
    ui::teste::mostrar(&f);
    const struct {
        QLineEdit* caixa;
        const char* rotulo;
    } casos[] = {{f.txtICMSVenda, "Perc. ICMS (Venda)"},
                 {f.txtICMSInterno, "Perc. ICMS Interno"},
                 {f.txtICMSFCP, "Perc. Fundo de Pobreza"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.rotulo);
        preencherEstado(f, QStringLiteral("Estado Negativo"), QStringLiteral("EN"));
        c.caixa->setText(QStringLiteral("-4,00"));
        ui::teste::clicar(f.btnGravar); // no question: the check stops first
        EXPECT_EQ(janela.rodape.trimmed(),
                  QStringLiteral("O campo \"%1\" não pode ser negativo.").arg(QString::fromUtf8(c.rotulo)));
    }
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Estado WHERE Nome = 'Estado Negativo'"), 0);
    // 0 is a rate: a state without a poverty fund.
    preencherEstado(f, QStringLiteral("Estado Negativo"), QStringLiteral("EN"));
    f.txtICMSFCP->setText(QStringLiteral("0,00"));
    confirmarGravacao();
    ui::teste::clicar(f.btnGravar);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Estado WHERE Nome = 'Estado Negativo' AND PercentualFCP = 0"), 1);
}

TEST_F(Localidades, PaisSemContinenteNaoGuardaOsCamposDoPaisAnterior)
{
    conexao().executar("INSERT INTO Pais (PaisID, Descricao, ContinenteID, UnidadeOperacionalID, PaisIBGE) "
                       "VALUES (2, 'Argentina', 99, 7, 639)");
    auto& f = ui::formulario<frmpais>();
    ui::teste::mostrar(&f);
    ASSERT_TRUE(ui::teste::escolherTexto(f.cmbDescricao, QStringLiteral("Brasil")));
    f.cmbContinente->definirTag(5L);
    f.cmbDescricao->setEditText(QString());
    ASSERT_TRUE(ui::teste::escolherTexto(f.cmbDescricao, QStringLiteral("Argentina")));
    EXPECT_EQ(f.txtCodigo->text(), QStringLiteral("639"));
    EXPECT_EQ(f.cmbContinente->tag().toLong(), 0);
    // A save now asks for the continent instead of writing Brazil's over Argentina.
    ui::teste::clicar(f.btnGravar);
    EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("O campo \"Continente\" precisa ser escolhido na lista."));
    EXPECT_EQ(numero("SELECT ContinenteID FROM Pais WHERE PaisID = 2"), 99);
}

TEST_F(Localidades, CidadesEBairrosSaoUnicosDentroDoSeuPai)
{
    conexao().executar("INSERT INTO Cidade (CidadeID, Descricao, EstadoID, PrefixoDDD, UnidadeOperacionalID) "
                       "VALUES (1, 'Campinas', 1, '19', 7), (2, 'Santos', 1, '13', 7)");
    conexao().executar("INSERT INTO Bairro (BairroID, Descricao, CidadeID, UnidadeOperacionalID) VALUES "
                       "(1, 'Centro', 1, 7)");
    janela.unidade = -2;
    auto& b = ui::formulario<frmbairr>();
    ui::teste::mostrar(&b);
    struct Caso {
        const char* cidade;
        bool aceito;
    } casos[] = {{"Santos", true}, {"Campinas", false}};
    for (const auto& c : casos) {
        b.btnLimpar->click();
        b.cmbDescricao->setEditText(QStringLiteral("Centro"));
        ASSERT_TRUE(ui::teste::escolherTexto(b.cmbCidade, QString::fromLatin1(c.cidade)));
        if (c.aceito) confirmarGravacao();
        ui::teste::clicar(b.btnGravar);
    }
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Bairro WHERE Descricao = 'Centro'"), 2);
    EXPECT_EQ(numero("SELECT UnidadeOperacionalID FROM Bairro WHERE CidadeID = 2"), -2);
    // The list shows each district with its city; the combo then the name alone.
    b.btnLimpar->click();
    b.cmbDescricao->setEditText(QStringLiteral("Cen"));
    ASSERT_TRUE(ui::teste::escolherTexto(b.cmbDescricao, QStringLiteral("Centro - Santos")));
    EXPECT_EQ(b.cmbDescricao->texto(), QStringLiteral("Centro"));
    EXPECT_EQ(b.cmbCidade->texto(), QStringLiteral("Santos"));
}

TEST_F(Localidades, ImportacaoDeCidadesIncluiAsQueFaltamAtualizaCodigosEPulaEstadosDesconhecidos)
{
    conexao().executar("INSERT INTO Cidade (CidadeID, Descricao, EstadoID, PrefixoDDD, CidadeIBGE, "
                       "UnidadeOperacionalID) VALUES (1, 'Campinas', 1, '00', 1, 7)");
    criarFonte({{"3549805", "15000000", "SAO JOSE DO RIO PRETO", "SP", "17"},
                {"3509502", "13000000", "CAMPINAS", "sp", "19"},
                {"9999999", "00000000", "LUGAR NENHUM", "XX", "99"}});
    auto& f = ui::formulario<frmCidadeImportar>();
    f.definirPermissao(1);
    ui::teste::mostrar(&f);
    f.chkAtualizaDDD->setChecked(true);
    roteiro().esperarMensagem(QStringLiteral("Confirma a importação ?"), ui::Resposta::Sim);
    // What was skipped is listed once, at the end.
    roteiro().esperarMensagem(QStringLiteral("1 cidades não foram importadas:\rLUGAR NENHUM/XX: estado desconhecido"));
    roteiro().esperarMensagem(QStringLiteral("Importação finalizada"));
    ui::teste::clicar(f.btnImportar);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Cidade WHERE Descricao = 'Sao Jose do Rio Preto' AND PrefixoDDD = '17' "
                     "AND CidadeIBGE = 3549805 AND EstadoID = 1"),
              1);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Cidade WHERE UPPER(Descricao) = 'CAMPINAS'"), 1);
    EXPECT_EQ(texto("SELECT PrefixoDDD FROM Cidade WHERE CidadeID = 1"), QStringLiteral("19"));
    EXPECT_EQ(numero("SELECT CidadeIBGE FROM Cidade WHERE CidadeID = 1"), 1); // IBGE box unticked
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Cidade WHERE Descricao = 'Lugar Nenhum'"), 0);

    // "Estado" with no state chosen: nothing matches.
    f.optEstado->click();
    roteiro().esperarMensagem(QStringLiteral("Confirma a importação ?"), ui::Resposta::Sim);
    roteiro().esperarMensagem(QStringLiteral("Importação finalizada"));
    ui::teste::clicar(f.btnImportar);
}

// The lookup of an existing city compares upper-cased names: accented letters must fold
// alike on both sides, or every accented city is added again on each run.
TEST_F(Localidades, ImportacaoDeCidadesAchaAsAcentuadasNaProximaVez)
{
    conexao().executar("INSERT INTO Cidade (CidadeID, Descricao, EstadoID, PrefixoDDD, UnidadeOperacionalID) "
                       "SELECT 1, 'Maceió', EstadoID, '00', 7 FROM Estado WHERE UF = 'AL'");
    criarFonte({{"3550308", "01000000", "SÃO PAULO", "SP", "11"},
                {"5208707", "74000000", "GOIÂNIA", "GO", "62"},
                {"2704302", "57000000", "MACEIÓ", "al", "82"},
                {"3500000", "13000000", "SANTA ÑUÑOA", "SP", "19"}});
    pessoas::OpcoesImportacaoCidades o;
    o.permissao = 1;
    o.atualizarDDD = true;
    for (int vez = 0; vez < 3; ++vez)
        ASSERT_TRUE(pessoas::importarCidades(QDir(gsCaminhoRede).filePath(QStringLiteral("Quendra.MDB")), o));
    for (const char* cidade : {"São Paulo", "Goiânia", "Maceió", "Santa Ñuñoa"})
        EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM Cidade WHERE Descricao = '%1'").arg(QString::fromUtf8(cidade))), 1)
            << cidade;
    EXPECT_EQ(texto("SELECT PrefixoDDD FROM Cidade WHERE CidadeID = 1"), QStringLiteral("82"));
}

// Cities the database refuses (their IBGE code is another city's here): no box of their own,
// one list at the end, the rest imported.
TEST_F(Localidades, ImportacaoDeCidadesListaAsRecusadasUmaVezNoFim)
{
    constexpr int kRecusadas = 300;
    QList<QStringList> fonte;
    conexao().iniciarTransacao();
    for (int i = 0; i < kRecusadas; ++i) {
        const QString ibge = QString::number(5200000 + i);
        conexao().executar("INSERT INTO Cidade (CidadeID, Descricao, EstadoID, CidadeIBGE, UnidadeOperacionalID) "
                           "SELECT ?, ?, EstadoID, ?, 7 FROM Estado WHERE UF = 'GO'",
                           {100 + i, QStringLiteral("Antiga %1").arg(i), ibge});
        fonte << QStringList{ibge, QStringLiteral("74000000"), QStringLiteral("GOIÂNIA %1").arg(i),
                             QStringLiteral("GO"), QStringLiteral("62")};
    }
    conexao().confirmar();
    conexao().executar("CREATE UNIQUE INDEX IX_Cidade_IBGE ON Cidade (CidadeIBGE)");
    fonte << QStringList{QStringLiteral("3550308"), QStringLiteral("01000000"), QStringLiteral("SÃO PAULO"),
                         QStringLiteral("SP"), QStringLiteral("11")};
    criarFonte(fonte);
    auto& f = ui::formulario<frmCidadeImportar>();
    f.definirPermissao(1);
    ui::teste::mostrar(&f);
    f.chkAtualizaIBGE->setChecked(true);
    roteiro().esperarMensagem(QStringLiteral("Confirma a importação ?"), ui::Resposta::Sim);
    roteiro().esperarMensagemContendo(
        QStringLiteral("%1 cidades não foram importadas:\rGOIÂNIA 0/GO: ").arg(kRecusadas));
    roteiro().esperarMensagem(QStringLiteral("Importação finalizada"));
    ui::teste::clicar(f.btnImportar);
    EXPECT_TRUE(roteiro()
                    .avisos()
                    .at(roteiro().avisos().size() - 2)
                    .texto.endsWith(QStringLiteral("... e mais %1.").arg(kRecusadas - 30)));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Cidade WHERE Descricao = 'São Paulo'"), 1);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Cidade WHERE Descricao LIKE 'Goiânia%'"), 0);
}

TEST_F(Localidades, ImportacaoDeCidadesTentaDeNovoComChaveNovaQuandoOutraEstacaoATomou)
{
    criarFonte({{"3549805", "15000000", "SAO JOSE DO RIO PRETO", "SP", "17"}});
    // Another workstation registers a city right after each of the first two reads of the next key.
    std::unique_ptr<db::Conexao> outraEstacao = base().abrirOutraConexao();
    QList<long> tomadas;
    schema::teste::VigiaDaConexao vigia;
    vigia->depoisDaConsulta = [&](const QString& sql, db::Recordset& rs) {
        if (tomadas.size() == 2 || !sql.contains(QLatin1String("MAX(CidadeID)"))) return;
        const long chave = long(rs.campo(0).toLongLong()) + 1;
        outraEstacao->executar("INSERT INTO Cidade (CidadeID, Descricao, EstadoID, UnidadeOperacionalID) "
                               "VALUES (?, 'Vizinha', 1, 7)",
                               {qlonglong(chave)});
        tomadas << chave;
    };
    pessoas::OpcoesImportacaoCidades o;
    o.permissao = 1;
    const bool ok = pessoas::importarCidades(QDir(gsCaminhoRede).filePath(QStringLiteral("Quendra.MDB")), o);
    vigia.devolver();
    EXPECT_TRUE(ok);
    ASSERT_EQ(tomadas.size(), 2);
    EXPECT_EQ(tomadas[1], tomadas[0] + 1);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Cidade WHERE Descricao = 'Vizinha'"), 2);
    EXPECT_EQ(numero("SELECT CidadeID FROM Cidade WHERE Descricao = 'Sao Jose do Rio Preto'"), tomadas[1] + 1);
    EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("Gravação efetuada com êxito."));
}

} // namespace
