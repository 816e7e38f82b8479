#include "common/telas/exibicao_relatorios.h"

#include "platform/report/erro.h"
#include "platform/report/impressao/impressao.h"

#include <QApplication>

bool gfExibirRelatorio(report::Relatorio& r, const report::Dados& pDados, ErroRelatorioDesign peTratamento,
                       DestinoRelatorio peDestino)
{
    try {
        const report::Documento documento = r.gerar(pDados);
        if (peDestino == DestinoRelatorio::Impressora)
            report::imprimir(documento, true);
        else
            report::visualizar(documento);
        return true;
    } catch (const report::ErroRelatorio& e) {
        gfMostrarErroRelatorio(peTratamento, e.descricao());
    } catch (const std::exception& e) {
        gfMostrarErroRelatorio(peTratamento, QString::fromUtf8(e.what()));
    }
    return false;
}

CursorRelatorio::CursorRelatorio()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

CursorRelatorio::~CursorRelatorio()
{
    QApplication::restoreOverrideCursor();
}
