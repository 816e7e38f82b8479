// The client and product import window: administrators only, the file and the
// cost centre required, the import confirmed and reported.
#include "parties/registro_janelas.h"
#include "parties/telas/frmImpCl.h"
#include "schema/fixture/janela_teste.h"

#include "common/globais.h"
#include "platform/ui/combo.h"
#include "platform/ui/janelas.h"
#include "platform/ui/teste/tela.h"

#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>

namespace {

using namespace ui::teste;

const bool telasConhecidasImportacaoClientes = (ui::registrarSomenteTelas(gfRegistrarJanelasPessoas), true);

class ImportacaoTela : public schema::teste::TesteJanela {
protected:
    QString criarFonte()
    {
        const QString arquivo = QDir(base().pasta()).filePath(QStringLiteral("Origem.MDB"));
        db::ParametrosConexao p;
        p.tipoAcesso = QStringLiteral("ACCESS");
        p.arquivo = arquivo;
        p.criarSeAusente = true;
        auto c = db::Conexao::abrir(p);
        c->executar(QStringLiteral("CREATE TABLE Clientes (cnpj TEXT(20), razao_social TEXT(100), email TEXT(200), "
                                   "nome_fantasia TEXT(50), ie TEXT(30), contato TEXT(50), obs TEXT(150), estado "
                                   "TEXT(100), cidade TEXT(100), bairro TEXT(100), endereco TEXT(100), complemento "
                                   "TEXT(30), cep TEXT(10), e_estado TEXT(100), e_cidade TEXT(100), e_bairro TEXT(100), "
                                   "e_endereco TEXT(100), e_complemento TEXT(30), e_cep TEXT(10))"));
        c->executar(QStringLiteral("INSERT INTO Clientes (cnpj, razao_social, estado, cidade, bairro, endereco) "
                                   "VALUES ('12.345.678/0001-95', 'Goiânia Ferragens', 'Goiás', 'Goiânia', 'Centro', "
                                   "'Rua 1')"));
        c->executar(QStringLiteral("CREATE TABLE Produtos (Classificacao TEXT(20), Descricao TEXT(100), "
                                   "Referencia TEXT(50), Valor DOUBLE)"));
        c->fechar();
        return arquivo;
    }
};

TEST_F(ImportacaoTela, SoUmAdministradorImporta)
{
    glGrupoUsuarioID = 2;
    roteiro().esperarMensagem(QStringLiteral("Acesso não permitido à tela Importação de Clientes (via Access)."));
    // The refused window unloads itself as it is shown.
    QPointer<frmImpCl> f(&ui::formulario<frmImpCl>());
    mostrar(f);
    if (f) f->ativar();
    processarEventos();
    EXPECT_EQ(ui::formularioCarregado<frmImpCl>(), nullptr);
}

TEST_F(ImportacaoTela, ArquivoECentroDeCustoAntesDaConfirmacao)
{
    const QString arquivo = criarFonte();
    auto& f = ui::formulario<frmImpCl>();
    mostrar(&f);
    f.ativar();
    roteiro().esperarMensagem(QStringLiteral("Selecione o Arquivo de Importação de Clientes."));
    ASSERT_TRUE(clicar(f.btnImportar));

    roteiro().esperarArquivoAbrir(arquivo);
    ASSERT_TRUE(clicar(f.btnBuscarArquivo));
    EXPECT_EQ(f.panCaminhoBanco->text(), arquivo);
    ASSERT_TRUE(clicar(f.btnImportar));
    EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("O campo \"Centro de Custo\" precisa ser escolhido na lista."));

    ASSERT_TRUE(escolherTexto(f.cmbCusto, QStringLiteral("Geral")));
    roteiro().esperarMensagem(QStringLiteral("Confirma a importação ?"), ui::Resposta::Nao);
    ASSERT_TRUE(clicar(f.btnImportar));
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM Pessoa WHERE Nome = 'Goiânia Ferragens'")), 0);

    roteiro().esperarMensagem(QStringLiteral("Confirma a importação ?"), ui::Resposta::Sim);
    ASSERT_TRUE(clicar(f.btnImportar));
    EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("Importação efetuada com êxito."));
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM Pessoa WHERE Nome = 'Goiânia Ferragens' AND "
                                    "CpfCnpj = '12345678000195'")),
              1);
    EXPECT_EQ(f.ProgressBar1->value(), f.ProgressBar1->maximum());
}

} // namespace
