#include "platform/nfe/servico/teste/ambiente_teste.h"

#include "platform/arquivos/caminhos.h"
#include "platform/nfe/servico/certificados.h"
#include "platform/nfe/servico/procnfe.h"
#include "platform/nfe/servico/teste/assinatura_teste.h"
#include "platform/registro/registro.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace sefaz::teste {

void gravarArquivo(const QString& caminho, const QByteArray& conteudo)
{
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(conteudo) != conteudo.size())
        throw std::runtime_error("não foi possível gravar " + caminho.toStdString());
}

QByteArray lerArquivo(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

AmbienteAutoridade::AmbienteAutoridade()
    : cliente_(ac_.emitirCliente(QStringLiteral("COMERCIAL SÃO PAULO LTDA:11222333000181"), senhaCliente()))
{
    RepositorioCertificados repositorio;
    const QString pfx = arquivos::juntarCaminho(arquivos::pastaPrograma(), QStringLiteral("cliente.pfx"));
    gravarArquivo(pfx, cliente_.pkcs12);
    repositorio.importar(pfx, senhaCliente());
    QFile::remove(pfx);
    gravarArquivo(arquivos::juntarCaminho(repositorio.pasta(), QStringLiteral("autoridades.pem")), ac_.certificadoPem());
    autoridade_ = std::make_unique<AutoridadeTeste>(ac_);
}

ConfiguracaoServico AmbienteAutoridade::configuracao() const
{
    ConfiguracaoServico c;
    c.ambiente = QStringLiteral("2");
    c.cUF = QStringLiteral("35");
    c.cnpj = QStringLiteral("11222333000181");
    c.enderecoAutorizacao = autoridade_->endereco(Operacao::Autorizacao);
    c.enderecoRetAutorizacao = autoridade_->endereco(Operacao::RetAutorizacao);
    c.enderecoConsulta = autoridade_->endereco(Operacao::Consulta);
    c.enderecoStatus = autoridade_->endereco(Operacao::StatusServico);
    c.enderecoEvento = autoridade_->endereco(Operacao::RecepcaoEvento);
    c.enderecoInutilizacao = autoridade_->endereco(Operacao::Inutilizacao);
    c.serie = QStringLiteral("1");
    c.serieCertificado = cliente_.serie;
    c.tempoResposta = 20;
    return c;
}

void AmbienteAutoridade::gravarRegistro(registro::Registro& r) const
{
    const QString nfe = QStringLiteral("nfe");
    r.gravar(nfe, QStringLiteral("Ambiente"), QStringLiteral("2"));
    r.gravar(nfe, QStringLiteral("UnidadeFederadaCodigo"), QStringLiteral("35"));
    r.gravar(nfe, QStringLiteral("NFeAutorizacao"), autoridade_->endereco(Operacao::Autorizacao));
    r.gravar(nfe, QStringLiteral("NFeRetAutorizacao"), autoridade_->endereco(Operacao::RetAutorizacao));
    r.gravar(nfe, QStringLiteral("NfeConsultaProtocolo"), autoridade_->endereco(Operacao::Consulta));
    r.gravar(nfe, QStringLiteral("NfeStatusServico"), autoridade_->endereco(Operacao::StatusServico));
    r.gravar(nfe, QStringLiteral("NfeRecepcaoEvento"), autoridade_->endereco(Operacao::RecepcaoEvento));
    r.gravar(nfe, QStringLiteral("NfeInutilizacao"), autoridade_->endereco(Operacao::Inutilizacao));
    r.gravar(nfe, QStringLiteral("NoSerieCertificado"), cliente_.serie);
}

QByteArray AmbienteAutoridade::nfeAssinada(const DadosNFe& dados) const
{
    return assinarNFe(nfeExemplo(dados), cliente_.pkcs12, senhaCliente());
}

QString AmbienteAutoridade::arquivoLote(const DadosNFe& dados) const
{
    return arquivos::juntarCaminho(pastaNFe(), QStringLiteral("lotes"),
                                   QString::number(dados.numero).rightJustified(12, u'0') + QStringLiteral("-env-lot.xml"));
}

QString AmbienteAutoridade::prepararNFe(const DadosNFe& dados) const
{
    const QString chave = dados.chave();
    const QByteArray assinada = nfeAssinada(dados);
    gravarArquivo(arquivoAssinado(chave), assinada);
    gravarArquivo(arquivoLote(dados), loteExemplo({assinada}, dados.numero));
    return chave;
}

} // namespace sefaz::teste
