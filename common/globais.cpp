#include "common/globais.h"

#include "platform/ui/guarda_transacao.h"

std::unique_ptr<db::Conexao> goConexao;

namespace {

// The prompts ask the main connection whether a write transaction is open on it.
[[maybe_unused]] const bool gbConsultaTransacao = [] {
    ui::definirConsultaTransacaoAberta([] { return goConexao && goConexao->emTransacao(); });
    return true;
}();

} // namespace

QString gsUsuario;
long glUsuarioID = 0;
long glGrupoUsuarioID = 0;
int giNivelExperiencia = 0;
bool gbNovaVersao = false;
QDate gdtDataTrabalho;
QString gsTituloSistema;
long glSistemaID = 0;
QString gsNomeEmpresa;
int giTipoEmpresaID = 0;
double gdPercentualICMS = 0;
long glEstadoID = 0;
bool gbImprimirDescontoEspecial = false;
QString gsCaminhoRede;
QString gsCaminhoCep;
QString gsTipoAcesso;
QString gsServidor;
QString gsUsuarioBD;
QString gsSenhaBD;
QString gsDatabase;
QString gsNumeroHD;
long glTelaID = 0;
int gsUltimaTecla = 0;
long glParametro1 = 0;
long glParametro2 = 0;
long glParametro3 = 0;
long glParametro4 = 0;
long glParametro5 = 0;
QString gsParametro1;
QString gsParametro2;
QString gsParametro3;
QString gsParametro4;
double gdParametro1 = 0;
bool gbRetorno = false;
long glTipoOperacao = 0;
long glNumeroNFe = 0;
long glNFeFinalidade = 0;
QString gsNFeReferenciada;
QString gsSuporteTelefone;
QString gsSuporteEmail;
QString gsSuporteSite;

void gfRestaurarGlobais()
{
    if (goConexao) {
        try {
            goConexao->fechar();
        } catch (...) {}
        goConexao.reset();
    }
    gsUsuario.clear();
    glUsuarioID = 0;
    glGrupoUsuarioID = 0;
    giNivelExperiencia = 0;
    gbNovaVersao = false;
    gdtDataTrabalho = QDate();
    gsTituloSistema.clear();
    glSistemaID = 0;
    gsNomeEmpresa.clear();
    giTipoEmpresaID = 0;
    gdPercentualICMS = 0;
    glEstadoID = 0;
    gbImprimirDescontoEspecial = false;
    gsCaminhoRede.clear();
    gsCaminhoCep.clear();
    gsTipoAcesso.clear();
    gsServidor.clear();
    gsUsuarioBD.clear();
    gsSenhaBD.clear();
    gsDatabase.clear();
    gsNumeroHD.clear();
    glTelaID = 0;
    gsUltimaTecla = 0;
    glParametro1 = glParametro2 = glParametro3 = glParametro4 = glParametro5 = 0;
    gsParametro1.clear();
    gsParametro2.clear();
    gsParametro3.clear();
    gsParametro4.clear();
    gdParametro1 = 0;
    gbRetorno = false;
    glTipoOperacao = 0;
    glNumeroNFe = 0;
    glNFeFinalidade = 0;
    gsNFeReferenciada.clear();
    gsSuporteTelefone.clear();
    gsSuporteEmail.clear();
    gsSuporteSite.clear();
}
