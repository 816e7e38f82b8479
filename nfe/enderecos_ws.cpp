#include "nfe/enderecos_ws.h"

#include "platform/arquivos/caminhos.h"
#include "platform/arquivos/texto_ansi.h"

#include <QFile>
#include <QStringList>

namespace {

// "name = address": the name before the first "=", the address all after it, both trimmed.
void lerEndereco(const QString& linha, EnderecosWebService& e, bool servico)
{
    const qsizetype igual = linha.indexOf(QLatin1Char('='));
    if (igual < 0) return;
    const QString nome = linha.left(igual).trimmed();
    const QString endereco = linha.mid(igual + 1).trimmed();
    if (!servico) {
        if (nome == QLatin1String("NfeRecepcaoDPEC"))
            e.NfeRecepcaoDPEC = endereco;
        else if (nome == QLatin1String("NfeConsultaDPEC"))
            e.NfeConsultaDPEC = endereco;
        else if (nome == QLatin1String("URLConsultaNFe"))
            e.URLConsultaNFe = endereco;
        else if (nome == QLatin1String("NfeConsultaDest"))
            e.NfeConsultaDest = endereco;
        else if (nome == QLatin1String("NfeDownloadNF"))
            e.NfeDownloadNF = endereco;
        return;
    }
    if (nome == QLatin1String("NfeRecepcao"))
        e.NfeRecepcao = endereco;
    else if (nome == QLatin1String("NfeRetRecepcao"))
        e.NfeRetRecepcao = endereco;
    else if (nome == QLatin1String("NfeInutilizacao"))
        e.NfeInutilizacao = endereco;
    else if (nome == QLatin1String("NfeConsultaProtocolo"))
        e.NfeConsultaProtocolo = endereco;
    else if (nome == QLatin1String("NfeStatusServico"))
        e.NfeStatusServico = endereco;
    else if (nome == QLatin1String("NfeConsultaCadastro"))
        e.NfeConsultaCadastro = endereco;
    else if (nome == QLatin1String("RecepcaoEvento"))
        e.NfeRecepcaoEvento = e.NFeManifestacao = endereco;
    else if (nome == QLatin1String("NFeAutorizacao"))
        e.NFeAutorizacao = endereco;
    else if (nome == QLatin1String("NFeRetAutorizacao"))
        e.NFeRetAutorizacao = endereco;
}

// The header of any environment's section.
bool cabecalhoAmbiente(const QString& linha)
{
    for (const char* nome : {"Homologação", "Produção"})
        if (linha.contains(QLatin1Char('#') + QString::fromUtf8(nome).toUpper())) return true;
    return false;
}

} // namespace

EnderecosWebService gfObterEnderecosWebService(const QString& psBloco, const QString& psAmbiente)
{
    EnderecosWebService e;
    const QString arquivo = arquivos::juntarCaminho(arquivos::pastaPrograma(), QStringLiteral("vtl_ws310.prn"));
    if (!QFile::exists(arquivo)) {
        QFile vazio(arquivo);
        vazio.open(QIODevice::WriteOnly);
        return e;
    }
    QString texto;
    if (!arquivos::lerArquivoAnsi(arquivo, texto)) return e;
    QStringList linhas = texto.split(QLatin1Char('\n'));
    for (QString& l : linhas)
        if (l.endsWith(QLatin1Char('\r'))) l.chop(1);

    const QString cabecalho = QLatin1Char('#') + psAmbiente.toUpper();
    qsizetype i = 0;
    while (i < linhas.size() && !linhas[i].contains(cabecalho)) ++i;
    const QString bloco = QLatin1Char('(') + psBloco + QLatin1Char(')');
    for (++i; i < linhas.size(); ++i) {
        if (cabecalhoAmbiente(linhas[i])) break; // the next environment's section
        for (const char* nacional : {"(DPEC)", "(AN)"}) {
            if (!linhas[i].contains(QLatin1String(nacional))) continue;
            for (int k = 0; k < 3 && i + 1 < linhas.size(); ++k) lerEndereco(linhas[++i], e, false);
        }
        if (linhas[i].contains(bloco)) {
            for (++i; i < linhas.size() && !linhas[i].contains(QLatin1String("#FIM")) && !cabecalhoAmbiente(linhas[i]); ++i)
                lerEndereco(linhas[i], e, true);
            break;
        }
    }
    return e;
}
