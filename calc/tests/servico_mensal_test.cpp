// Header of a monthly service transaction.
#include "movimentos_teste.h"

#include "calc/servico_mensal.h"
#include "common/globais.h"

namespace {

using calc::teste::BaseMovimentos;

// Runs gfInserirTransacaoServicoMensal with person 80 and nature 5 in place and reads back the
// Transacao row it writes.
class ServicoMensal : public BaseMovimentos {
protected:
    void SetUp() override
    {
        BaseMovimentos::SetUp();
        pessoa(80);
        natureza(5, 2, 0);
        // Differs from the transaction date of 10 June, so the test can tell that DataInclusao
        // comes from the working date.
        gdtDataTrabalho = QDate(2024, 6, 3);
    }
    // The fixed arguments carry padded and blank text on purpose: Rua A must be stored trimmed,
    // and the blank reference point and telephone as NULL.
    long inserir(long natureza, const QString& complemento, const QString& outras)
    {
        return gfInserirTransacaoServicoMensal(1, QDate(2024, 6, 10), natureza, 1, 1, 80, " Rua A ", "10",
                                               complemento, "01001000", 0, "", "  ", 0, outras);
    }
};

TEST_F(ServicoMensal, GravaOCabecalhoComANovaChave)
{
    // A visible service menu gives type 2, a hidden one type 3. Blank other information is stored
    // as a full stop. The keys 1 and 2 follow from the order of the cases, since both rows go into
    // one table.
    struct {
        const char* nome;
        bool menuServicos;
        QString complemento, outras;
        long chave;
        int tipo;
        QVariant complementoGravado;
        QString outrasGravado;
    } casos[] = {
        {"serviços visíveis", true, "  ", "", 1, 2, QVariant(), "."},
        {"sem o menu de serviços", false, "Sala 2", " Contrato 7 ", 2, 3, "Sala 2", "Contrato 7"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        definirMenuVisivel("mnuPrestacaoServico", c.menuServicos);
        EXPECT_EQ(inserir(5, c.complemento, c.outras), c.chave);
        EXPECT_EQ(rodape(), QString::fromUtf8(" Gravação efetuada com êxito."));
        db::Recordset rs = conexao().consultar("SELECT * FROM Transacao WHERE TransacaoID = ?", {qlonglong(c.chave)});
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(rs["TipoTransacaoID"].toInt(), c.tipo);
        EXPECT_EQ(rs["SituacaoID"].toInt(), 1);
        EXPECT_EQ(rs["SensoID"].toInt(), 2);
        EXPECT_EQ(rs["UnidadeOperacionalID"].toInt(), 7);
        EXPECT_EQ(rs["Data"].toDate(), QDate(2024, 6, 10));
        EXPECT_EQ(rs["DataInclusao"].toDate(), QDate(2024, 6, 3));
        EXPECT_EQ(rs["UsuarioInclusao"].toInt(), glUsuarioID);
        EXPECT_EQ(rs["Logradouro"].toString(), "Rua A");
        // NULL and empty text both read as an empty string, so the null test has to be made
        // separately.
        EXPECT_EQ(rs["Complemento"].isNull(), c.complementoGravado.isNull());
        EXPECT_EQ(rs["Complemento"].toString(), c.complementoGravado.toString());
        EXPECT_TRUE(rs["PontoDeReferencia"].isNull());
        EXPECT_TRUE(rs["Telefone1"].isNull());
        EXPECT_EQ(rs["OutrasInformacoes"].toString(), c.outrasGravado);
        EXPECT_EQ(rs["Quantidade"].toString(), ".");
        EXPECT_EQ(rs["InfFisco"].toString(), ".");
        EXPECT_EQ(rs["ValorTotalTransacao"].toDouble(), 0);
        EXPECT_EQ(rs["FrenteCaixa"].toInt(), 0);
    }
}

TEST_F(ServicoMensal, FalhaNaoDevolveChave)
{
    // The write routine refuses the row (a nature that does not exist) and says so itself.
    roteiro().esperarMensagemContendo("Informe o seguinte erro");
    EXPECT_EQ(inserir(999, "", ""), 0);
    EXPECT_NE(rodape(), QString::fromUtf8(" Gravação efetuada com êxito."));
    // Confirms that the refused row left nothing behind; it has to run before the connection is
    // closed.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Transacao"), 0);

    // An error outside the write routine is shown by the routine itself.
    conexao().fechar();
    roteiro().esperarQualquerMensagem().comIcone(ui::Icone::Critico).comTitulo(gsUsuario);
    // Nature 5 exists, so the closed connection is what makes this call fail.
    EXPECT_EQ(inserir(5, "", ""), 0);
    EXPECT_EQ(rodape(), QString::fromUtf8(" Erro na gravação do registro."));
}

} // namespace
